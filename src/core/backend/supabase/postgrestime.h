#pragma once
// A time of day as the database stores it ("13:45:00", "13:45:00.5+00"), held as a local
// date-time on today's date so it can be compared and formatted like any date-time.

#include <QDateTime>
#include <QString>

#include <optional>

namespace vexo {

class PostgresTime
{
public:
    PostgresTime() = default;
    explicit PostgresTime(std::optional<QDateTime> time) : m_time(std::move(time)) {}

    // Today's local date, "T", then `text`, read as an ISO 8601 date-time in local time; a
    // text that does not read gives a PostgresTime without a date-time.
    static PostgresTime tryParse(const QString &text);

    const std::optional<QDateTime> &time() const { return m_time; }
    // The time part of the ISO 8601 text ("13:45:00.000"); absent without a date-time.
    std::optional<QString> toIso8601String() const;
    // toIso8601String(), or "" when absent.
    QString toString() const { return toIso8601String().value_or(QString()); }

    friend bool operator==(const PostgresTime &a, const PostgresTime &b) { return a.m_time == b.m_time; }

private:
    std::optional<QDateTime> m_time;
};

} // namespace vexo
