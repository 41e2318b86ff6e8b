/*
 * Collects filters, ordering and a limit and renders them as a PostgREST query string. Each column
 * name and each operator-plus-value text is percent-encoded separately, then joined with '=' and
 * '&'.
 */
#include "backend/supabase/postgrestfilter.h"

#include <QUrl>

namespace vexo {
namespace {

QByteArray encode(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

// Strings go in raw and booleans as true or false; numbers, arrays and objects go in as their JSON
// text, so 42 gives "42".
QString valueText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromStdString(value.dump());
}

} // namespace

PostgrestFilter &PostgrestFilter::eq(const QString &column, const Json &value)
{
    if (value.is_null())
        m_filters.append({column, QStringLiteral("is.null")});
    else
        m_filters.append({column, QStringLiteral("eq.") + valueText(value)});
    return *this;
}

PostgrestFilter &PostgrestFilter::order(const QString &column, bool ascending, bool nullsFirst)
{
    // For example, order("created_at", false) adds "created_at.desc.nullslast".
    m_order.append(column + (ascending ? QStringLiteral(".asc") : QStringLiteral(".desc"))
                   + (nullsFirst ? QStringLiteral(".nullsfirst") : QStringLiteral(".nullslast")));
    return *this;
}

PostgrestFilter &PostgrestFilter::limit(int count)
{
    m_limit = count;
    return *this;
}

QByteArray PostgrestFilter::toFilterQuery() const
{
    QList<QByteArray> parts;
    for (const auto &filter : m_filters)
        parts.append(encode(filter.first) + '=' + encode(filter.second));
    if (!m_order.isEmpty())
        parts.append("order=" + encode(m_order.join(QLatin1Char(','))));
    // A negative limit, which is the default, leaves limit out; limit(0) still emits limit=0.
    if (m_limit >= 0)
        parts.append("limit=" + QByteArray::number(m_limit));
    return parts.join('&');
}

QByteArray PostgrestFilter::toQuery(const QString &select) const
{
    const QByteArray filters = toFilterQuery();
    // The select list is encoded too, so the default "*" is sent as %2A.
    return "select=" + encode(select) + (filters.isEmpty() ? QByteArray() : '&' + filters);
}

} // namespace vexo
