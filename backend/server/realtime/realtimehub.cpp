/*
 * Accepts WebSocket upgrades on the realtime path and fans database notifications out to the
 * sessions. The constructor connects the server's new-connection signal to acceptSockets and the
 * listener's notifications to deliver; start must succeed for notifications to flow. Each accepted
 * socket becomes a RealtimeSession parented to the hub, and deliver reaches the sessions by
 * walking those children, so no separate session list is kept. The route module creates the hub at
 * startup and answers plain GETs on the same path.
 */
#include "realtime/realtimehub.h"

#include "core/identity.h"
#include "core/routemodule.h"
#include "db/pglistener.h"
#include "http/httpserver.h"
#include "realtime/realtimesession.h"

#include <QUrlQuery>
#include <QWebSocket>

namespace vexo::backend {

RealtimeHub::RealtimeHub(BackendContext &ctx, QObject *parent)
    : QObject(parent)
    , m_ctx(ctx)
    , m_listener(new PgListener(ctx.db.conninfo("postgres", "vexo-backend realtime"), "vexo_realtime", this))
{
    connect(ctx.server, &QAbstractHttpServer::newWebSocketConnection, this, &RealtimeHub::acceptSockets);
    connect(m_listener, &PgListener::notified, this, &RealtimeHub::deliver);
}

bool RealtimeHub::start(QString *error)
{
    return m_listener->start(error);
}

void RealtimeHub::acceptSockets()
{
    // Drains every pending upgrade in one call, since one signal may stand for several
    // connections.
    while (m_ctx.server->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = m_ctx.server->nextPendingWebSocketConnection();
        const QUrl url = socket->requestUrl();
        const QUrlQuery query(url);
        // Rejected sockets are closed, and the unique_ptr destroys them at the end of the
        // iteration.
        if (url.path() != QLatin1String(HttpServer::kRealtimePath)) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("no WebSocket on this path"));
            continue;
        }
        // The key is taken from the apikey query item, then the apikey header, then x-api-key; the
        // first non-empty one wins.
        QByteArray key = query.queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded).toUtf8();
        if (key.isEmpty())
            key = socket->request().rawHeader("apikey");
        if (key.isEmpty())
            key = socket->request().rawHeader("x-api-key");
        if (!isProjectKey(m_ctx, key)) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                          key.isEmpty() ? QStringLiteral("API key is missing") : QStringLiteral("Invalid API key"));
            continue;
        }
        const QString vsn = query.queryItemValue(QStringLiteral("vsn"));
        // An absent vsn is treated as 1.0.0; any value other than the two known ones closes the
        // socket.
        if (!vsn.isEmpty() && vsn != QLatin1String("1.0.0") && vsn != QLatin1String("2.0.0")) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("unsupported vsn"));
            continue;
        }
        // The session reads this property back as the fallback token when a join carries no
        // access_token.
        socket->setProperty("apikey", key);
        auto *session = new RealtimeSession(m_ctx, std::move(socket),
                                            vsn == QLatin1String("2.0.0") ? RealtimeVsn::V2 : RealtimeVsn::V1, this);
        // Sessions delete themselves once their socket disconnects, which also drops them from the
        // children that deliver walks.
        connect(session, &RealtimeSession::finished, session, &QObject::deleteLater);
    }
}

void RealtimeHub::deliver(const QByteArray &payload)
{
    // Notifications that do not parse as a change are ignored.
    const auto change = RealtimeChange::fromNotification(payload);
    if (!change)
        return;
    // Only direct children are walked; sessions are created with the hub as parent.
    for (RealtimeSession *session : findChildren<RealtimeSession *>(Qt::FindDirectChildrenOnly))
        session->deliver(*change);
}

namespace {
const RouteModule realtimeModule("realtime", [](BackendContext &ctx) {
    auto *hub = new RealtimeHub(ctx, ctx.server);
    QString error;
    // A failed start only logs: sockets are still accepted, but they receive no changes.
    if (!hub->start(&error))
        qWarning("realtime: cannot listen for changes: %s", qPrintable(error));
    // The upgrade itself is taken by the server; this answers plain GETs on the path.
    ctx.router.add("GET", QString::fromLatin1(HttpServer::kRealtimePath), [](HttpRequest &, HttpReply &reply) {
        // 426 is Upgrade Required.
        reply.sendJson(426, {{"message", "this path expects a WebSocket upgrade"}});
    });
});
} // namespace

} // namespace vexo::backend
