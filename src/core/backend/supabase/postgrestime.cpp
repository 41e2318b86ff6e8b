/*
 * Converts between database time-of-day text and a local date-time anchored on today's date.
 */
#include "backend/supabase/postgrestime.h"

namespace vexo {

PostgresTime PostgresTime::tryParse(const QString &text)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QDateTime parsed = QDateTime::fromString(today + QLatin1Char('T') + text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return PostgresTime();
    return PostgresTime(parsed.toLocalTime());
}

std::optional<QString> PostgresTime::toIso8601String() const
{
    if (!m_time)
        return std::nullopt;
    const QString iso = m_time->toString(Qt::ISODateWithMs);
    // Keeps everything after the first 'T', which drops the date part that tryParse added.
    return iso.mid(iso.indexOf(QLatin1Char('T')) + 1);
}

} // namespace vexo
