/*
 * Keeps a sorted map from method and path to a running count; describe copies it into a JSON
 * object.
 */
#include "core/requestcounter.h"

namespace vexo::backend {

void RequestCounter::count(const QByteArray &method, const QStringList &pathSegments)
{
    // Method GET with segments rest, v1 and items counts under "GET /rest/v1/items"; a new key
    // starts at zero.
    ++m_counts[QString::fromLatin1(method) + QStringLiteral(" /") + pathSegments.join(QLatin1Char('/'))];
}

vexo::Json RequestCounter::describe() const
{
    vexo::Json counts = vexo::Json::object();
    for (const auto &[key, value] : m_counts)
        counts[key.toStdString()] = value;
    return counts;
}

} // namespace vexo::backend
