#pragma once
// How many requests reached the server, per method and path, since the last reset. Tests
// use it to check what a client puts on the wire (e.g. "one POST /rest/v1/rpc/buscardados
// after the screen opened") by asking the server rather than trusting the client.

#include "kit/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace vexo::backend {

class RequestCounter
{
public:
    /// Counts one request; the key is "METHOD /decoded/path" without the query, so a REST
    /// request is counted per table or function name.
    void count(const QByteArray &method, const QStringList &pathSegments);
    /// The counts as a JSON object, keys in sorted order.
    vexo::Json describe() const;
    void reset() { m_counts.clear(); }

private:
    std::map<QString, qint64> m_counts;
};

} // namespace vexo::backend
