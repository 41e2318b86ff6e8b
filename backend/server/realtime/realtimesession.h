#pragma once
// One client WebSocket speaking Phoenix channels: heartbeats, joins with
// `postgres_changes` bindings, token updates, leaves, and the change frames the hub hands
// it. Every channel remembers who joined it, so deliveries run as that subscriber.

#include "core/backendcontext.h"
#include "realtime/realtimechange.h"
#include "realtime/realtimeframe.h"

#include <QHash>
#include <QObject>
#include <QWebSocket>

#include <memory>

namespace vexo::backend {

class RealtimeSession : public QObject
{
    Q_OBJECT
public:
    RealtimeSession(BackendContext &ctx, std::unique_ptr<QWebSocket> socket, RealtimeVsn vsn, QObject *parent = nullptr);

    /// Sends `change` on every channel with a matching binding the subscriber may see.
    void deliver(const RealtimeChange &change);

signals:
    void finished();

private:
    struct Channel {
        vexo::Json joinRef;
        RequestIdentity who;
        qint64 expiresAt = 0; ///< the token's exp; 0 = none
        QList<RealtimeBinding> bindings;
    };

    void onText(const QString &text);
    void handleJoin(const RealtimeFrame &frame);
    void handleLeave(const RealtimeFrame &frame);
    void handleAccessToken(const RealtimeFrame &frame);
    void closeExpiredChannels();

    void send(const std::string &topic, const std::string &event, const vexo::Json &payload, const vexo::Json &ref,
              const vexo::Json &joinRef = nullptr);
    void reply(const RealtimeFrame &to, const char *status, const vexo::Json &response);
    void closeChannel(const std::string &topic, const QString &reason = {});

    BackendContext &m_ctx;
    std::unique_ptr<QWebSocket> m_socket;
    RealtimeVsn m_vsn;
    QHash<QString, Channel> m_channels;
};

} // namespace vexo::backend
