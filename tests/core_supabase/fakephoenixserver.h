#pragma once
// A scripted stand-in for the realtime endpoint (Phoenix channels, vsn 1.0.0), for the
// connection faults and protocol corners the real server does not produce on demand.
// It answers joins (echoing the bindings, or a deliberately different list), leaves and
// heartbeats, and records every frame. A frame it does not expect (another event or topic)
// is recorded in unexpected(), which every test checks.

#include "kit/json.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class QWebSocket;
class QWebSocketServer;

class FakePhoenixServer : public QObject
{
    Q_OBJECT

public:
    explicit FakePhoenixServer(QObject *parent = nullptr);
    ~FakePhoenixServer() override;

    // The project URL a client is configured with (http://127.0.0.1:<port>).
    QUrl projectUrl() const;

    // Behaviour switches.
    bool answerHeartbeats = true;
    bool echoMismatchingBindings = false;
    static constexpr qint64 kBindingId = 31339675;

    // Sends a postgres_changes frame for `topic` to every connected socket.
    void sendChange(const QString &topic, const QString &type, qint64 bindingId = kBindingId);
    // Sends a raw frame to every connected socket.
    void sendFrame(const vexo::Json &frame);
    // Closes every connection without a closing handshake (a network drop).
    void dropConnections();

    int connectionCount() const { return m_sockets.size(); }
    int connectionsAccepted() const { return m_accepted; }
    // Frames received, in order; `event` filters them.
    QList<vexo::Json> received(const QString &event = QString()) const;
    const QStringList &unexpected() const { return m_unexpected; }
    QString lastJoinRef(const QString &topic) const;

private:
    void onFrame(QWebSocket *socket, const QString &text);
    void reply(QWebSocket *socket, const vexo::Json &request, const vexo::Json &response);

    QWebSocketServer *m_server;
    QList<QWebSocket *> m_sockets;
    QList<vexo::Json> m_frames;
    QStringList m_unexpected;
    int m_accepted = 0;
};
