#pragma once
// Maps method + path pattern to a handler. Patterns are literal segments, `{name}` for one
// segment and a final `{name*}` for the rest of the path (joined with '/'); captured values
// are percent-decoded segment by segment.

#include "http/httpreply.h"
#include "http/httprequest.h"

#include <functional>
#include <vector>

namespace vexo::backend {

using HttpHandler = std::function<void(HttpRequest &request, HttpReply &reply)>;

class Router
{
public:
    /// `methods` is a comma list such as "GET,HEAD".
    void add(const QByteArray &methods, const QString &pattern, HttpHandler handler);

    enum class Outcome { Handled, NoPath, WrongMethod };
    /// Runs the first matching route; fills the request's captured args.
    Outcome dispatch(HttpRequest &request, HttpReply &reply) const;

private:
    struct Route {
        QList<QByteArray> methods;
        QStringList segments;
        HttpHandler handler;
    };
    static bool match(const Route &route, const QStringList &path, QHash<QString, QString> *args);
    std::vector<Route> m_routes;
};

} // namespace vexo::backend
