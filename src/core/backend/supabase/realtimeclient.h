#pragma once
// The realtime connection: one WebSocket to /realtime/v1/websocket (vsn 1.0.0) shared by
// all channels, with a heartbeat whose missing answer counts as a dead connection, and
// reconnection with growing delays after any unexpected close. The socket opens when a
// channel subscribes and closes when the last channel has been removed.

#include "kit/json.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QWebSocket;

namespace vexo {

class RealtimeChannel;

class RealtimeClient : public QObject
{
    Q_OBJECT

public:
    explicit RealtimeClient(QObject *parent = nullptr);
    ~RealtimeClient() override;

    void configure(const QUrl &projectUrl, const QString &apiKey);

    // The token joins and access_token pushes carry (the user's, or the anon key).
    void setAccessToken(const QString &token);
    const QString &accessToken() const { return m_accessToken; }

    // A new channel on topic "realtime:" + name, owned by this client.
    RealtimeChannel *channel(const QString &name);
    // Leaves `channel`, drops it, and closes the socket once no channel remains.
    QFuture<void> removeChannel(RealtimeChannel *channel);
    // removeChannel for every channel whose topic is "realtime:" + name.
    QFuture<void> removeChannels(const QString &name);
    QList<RealtimeChannel *> channels() const { return m_channels; }

    bool isConnected() const;

    // Tunables (tests shorten them).
    void setHeartbeatIntervalMs(int ms);
    void setReconnectDelaysMs(const QList<int> &delays) { m_reconnectDelaysMs = delays; }
    void setPushTimeoutMs(int ms) { m_pushTimeoutMs = ms; }
    int pushTimeoutMs() const { return m_pushTimeoutMs; }
    QList<int> reconnectDelaysMs() const { return m_reconnectDelaysMs; }

signals:
    void connectedChanged(bool connected);

private:
    friend class RealtimeChannel;

    QString nextRef();
    bool send(const Json &frame);
    void ensureConnected();
    void openSocket();
    void closeSocket();
    void onSocketGone(QWebSocket *socket);
    static void shutDown(QWebSocket *socket, const QString &reason);
    void onTextMessage(const QString &text);
    void onHeartbeatTick();
    void scheduleReconnect();
    void closeIfUnused();

    QUrl m_socketUrl;
    QString m_accessToken;
    QPointer<QWebSocket> m_socket;
    bool m_open = false;
    QList<RealtimeChannel *> m_channels;
    QList<RealtimeChannel *> m_leaving; // removed, waiting for the leave to finish
    quint64 m_ref = 0;
    QString m_pendingHeartbeatRef;
    QTimer m_heartbeatTimer;
    QTimer m_reconnectTimer;
    int m_reconnectAttempts = 0;
    QList<int> m_reconnectDelaysMs{1000, 2000, 5000, 10000};
    int m_pushTimeoutMs = 10000;
};

} // namespace vexo
