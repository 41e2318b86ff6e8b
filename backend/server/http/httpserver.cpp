/*
 * Receives each request from the Qt server base and sends it through counting, the body limit, the
 * fault switches and the project-key check, then into the router. Delayed requests re-enter route
 * later through copies of the request and reply. The copied reply shares its state, so the late
 * answer still reaches the original connection.
 */
#include "http/httpserver.h"

#include "core/backendcontext.h"
#include "core/identity.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTimer>

namespace vexo::backend {

namespace {
bool needsProjectKey(const QByteArray &path)
{
    // Checked first because these paths also start with "/storage/v1/", which would otherwise
    // demand a key.
    if (path.startsWith("/storage/v1/object/public/"))
        return false; // public files are plain links
    return path.startsWith("/auth/v1/") || path.startsWith("/rest/v1/") || path.startsWith("/storage/v1/");
}

// The test switches themselves are neither faulted nor counted.
bool isMaintenancePath(const QByteArray &path)
{
    return path.startsWith("/__admin/") || path == "/health";
}
} // namespace

HttpServer::HttpServer(BackendContext &context, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_ctx(context)
{
}

bool HttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    HttpRequest req(request);
    // Maintenance paths skip both counting and fault injection.
    const bool maintenance = isMaintenancePath(req.rawPath());
    if (!maintenance)
        m_ctx.requests.count(req.method(), req.segments());

    // A WebSocket upgrade returns before any reply is built. Only the realtime path returns true;
    // any other path returns false.
    const bool upgrade = request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
    if (upgrade)
        return request.url().path() == QLatin1String(kRealtimePath); // the base class takes the socket

    HttpReply reply(makeResponder(request, socket));
    // The size limit is checked before faults, so an oversized body gets 413 even when a fault is
    // armed for its path.
    if (req.body().size() > m_ctx.config.maxBodyBytes) {
        reply.sendJson(413, {{"message", "request body too large"}});
        return true;
    }
    if (!maintenance) {
        if (auto fault = m_ctx.faults.takeHttpFault(QString::fromUtf8(req.rawPath()))) {
            switch (fault->kind) {
            case FaultRule::Status:
                reply.sendJson(fault->status, {{"message", "injected failure"}, {"code", "injected_failure"}});
                return true;
            case FaultRule::Drop:
                reply.sendTruncated(200, {{"Content-Type", "application/json; charset=utf-8"}},
                                    QByteArray(R"([{"injected":"the connection drops in the middle of this body"}])"));
                return true;
            case FaultRule::Delay:
                // req and reply are captured by value. Both copies still reach the same
                // connection, and route first checks whether the client left during the delay.
                QTimer::singleShot(fault->delayMs, this, [this, req, reply]() mutable { route(req, reply); });
                return true;
            // Any other kind falls through to normal routing.
            default:
                break;
            }
        }
    }
    route(req, reply);
    return true;
}

void HttpServer::route(HttpRequest &request, HttpReply &reply)
{
    if (reply.clientGone())
        return;
    // Only the service prefixes need a key. When requireApiKey refuses, the router is never
    // consulted.
    if (needsProjectKey(request.rawPath()) && !requireApiKey(m_ctx, request, reply))
        return;
    switch (m_ctx.router.dispatch(request, reply)) {
    case Router::Outcome::Handled:
        break;
    case Router::Outcome::NoPath:
        reply.sendJson(404, {{"message", "no route for this path"}});
        break;
    case Router::Outcome::WrongMethod:
        reply.sendJson(405, {{"message", "method not allowed on this path"}});
        break;
    }
}

void HttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Uses the same 404 body as route, so clients see one shape for unknown paths.
    HttpReply reply(makeResponder(request, socket));
    reply.sendJson(404, {{"message", "no route for this path"}});
}

} // namespace vexo::backend
