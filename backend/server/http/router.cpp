/*
 * Stores routes in the order they are added and dispatches a request to the first one whose
 * pattern and method both fit. Matching splits the pattern into segments once, at add time. It
 * compares them with the already-decoded request segments and collects the captures into a map
 * that becomes the request's args.
 */
#include "http/router.h"

namespace vexo::backend {

void Router::add(const QByteArray &methods, const QString &pattern, HttpHandler handler)
{
    Route route;
    // "GET, head" becomes ["GET", "HEAD"]. The request method is compared against these exactly.
    for (const QByteArray &m : methods.split(','))
        route.methods.append(m.trimmed().toUpper());
    route.segments = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    route.handler = std::move(handler);
    m_routes.push_back(std::move(route));
}

bool Router::match(const Route &route, const QStringList &path, QHash<QString, QString> *args)
{
    for (qsizetype i = 0; i < route.segments.size(); ++i) {
        const QString &want = route.segments.at(i);
        const bool capture = want.startsWith(QLatin1Char('{')) && want.endsWith(QLatin1Char('}'));
        // A rest capture consumes every remaining segment. With "files/{path*}", the path [files,
        // a, b.txt] gives path="a/b.txt", but [files] alone does not match.
        if (capture && want.endsWith(QLatin1String("*}"))) {
            if (i >= path.size())
                return false;
            // mid(1, size - 3) strips "{" and "*}": "{path*}" gives the name "path".
            args->insert(want.mid(1, want.size() - 3), path.mid(i).join(QLatin1Char('/')));
            return true;
        }
        if (i >= path.size())
            return false;
        if (capture)
            args->insert(want.mid(1, want.size() - 2), path.at(i));
        else if (want != path.at(i))
            return false;
    }
    // Rejects requests with extra trailing segments. The pattern "a/{id}" does not match [a, 1,
    // x].
    return route.segments.size() == path.size();
}

Router::Outcome Router::dispatch(HttpRequest &request, HttpReply &reply) const
{
    bool pathSeen = false;
    for (const Route &route : m_routes) {
        // A fresh map for each route, so captures from a route that failed later never leak into
        // the next one.
        QHash<QString, QString> args;
        if (!match(route, request.segments(), &args))
            continue;
        // Remembers that the path existed, so that a mismatch in method alone ends in WrongMethod
        // rather than NoPath.
        pathSeen = true;
        if (!route.methods.contains(request.method()))
            continue;
        request.setArgs(std::move(args));
        route.handler(request, reply);
        return Outcome::Handled;
    }
    return pathSeen ? Outcome::WrongMethod : Outcome::NoPath;
}

} // namespace vexo::backend
