/*
 * Runs a WebSocket server on a free local port that plays the server side of Phoenix channels.
 * Each accepted socket is checked for the realtime path and the "vsn=1.0.0" query, kept in
 * m_sockets until it disconnects, and has its text frames passed to onFrame. onFrame records each
 * well-formed frame in m_frames and answers heartbeats, joins and leaves as a channel server
 * would; any frame it does not expect goes into m_unexpected. Tests push frames to every socket
 * with sendChange or sendFrame, and inspect traffic through received and lastJoinRef.
 */
#include "fakephoenixserver.h"

#include <QWebSocket>
#include <QWebSocketServer>

using vexo::Json;

FakePhoenixServer::FakePhoenixServer(QObject *parent)
    : QObject(parent)
    , m_server(new QWebSocketServer(QStringLiteral("fake"), QWebSocketServer::NonSecureMode, this))
{
    // Port 0 lets the system choose a free port; projectUrl reads it back from serverPort().
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QWebSocketServer::newConnection, this, [this] {
        // One newConnection signal can stand for several pending sockets, so the loop drains them
        // all.
        while (QWebSocket *socket = m_server->nextPendingConnection()) {
            ++m_accepted;
            // A connection to the wrong path, or without "vsn=1.0.0", is still accepted but
            // recorded, so the test fails in cleanup instead of hanging.
            if (socket->requestUrl().path() != QLatin1String("/realtime/v1/websocket")
                || !socket->requestUrl().query().contains(QLatin1String("vsn=1.0.0")))
                m_unexpected.append(QStringLiteral("connection to ") + socket->requestUrl().toString());
            m_sockets.append(socket);
            connect(socket, &QWebSocket::textMessageReceived, this,
                    [this, socket](const QString &text) { onFrame(socket, text); });
            connect(socket, &QWebSocket::disconnected, this, [this, socket] {
                // The socket leaves the list at once so later sends skip it, and is only deleted
                // later because this code runs inside its own signal.
                m_sockets.removeOne(socket);
                socket->deleteLater();
            });
        }
    });
}

FakePhoenixServer::~FakePhoenixServer()
{
    for (QWebSocket *socket : std::as_const(m_sockets))
        socket->abort();
}

QUrl FakePhoenixServer::projectUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()));
}

void FakePhoenixServer::sendFrame(const Json &frame)
{
    const QString text = QString::fromStdString(frame.dump());
    for (QWebSocket *socket : std::as_const(m_sockets))
        socket->sendTextMessage(text);
}

void FakePhoenixServer::sendChange(const QString &topic, const QString &type, qint64 bindingId)
{
    // Builds a postgres_changes frame with a fixed table, timestamp and record. The "ids" list
    // carries bindingId, so a client can tell whether the change belongs to one of its bindings,
    // and "ref" is null as for any server-initiated push.
    sendFrame({{"topic", topic.toStdString()},
               {"event", "postgres_changes"},
               {"payload",
                {{"ids", {bindingId}},
                 {"data",
                  {{"schema", "public"}, {"table", "listasconsultaapi"}, {"type", type.toStdString()},
                   {"commit_timestamp", "2026-01-01T12:00:01.234Z"},
                   {"columns", {{{"name", "id"}, {"type", "int8"}}}},
                   {"record", {{"id", 1}}}, {"errors", nullptr}}}}},
               {"ref", nullptr}});
}

void FakePhoenixServer::dropConnections()
{
    // Loops over a copy because the disconnected handler removes sockets from m_sockets, which can
    // happen while abort runs.
    const QList<QWebSocket *> sockets = m_sockets;
    for (QWebSocket *socket : sockets)
        socket->abort();
}

QList<Json> FakePhoenixServer::received(const QString &event) const
{
    QList<Json> frames;
    for (const Json &frame : m_frames) {
        // An empty event returns every frame; a frame without an "event" field compares as "".
        if (event.isEmpty() || frame.value("event", "") == event.toStdString())
            frames.append(frame);
    }
    return frames;
}

QString FakePhoenixServer::lastJoinRef(const QString &topic) const
{
    QString ref;
    for (const Json &frame : m_frames) {
        // Later joins overwrite earlier ones, so the ref of the latest join on the topic is
        // returned, or an empty text if there was none.
        if (frame.value("event", "") == "phx_join" && frame.value("topic", "") == topic.toStdString())
            ref = QString::fromStdString(frame.value("ref", ""));
    }
    return ref;
}

void FakePhoenixServer::reply(QWebSocket *socket, const Json &request, const Json &response)
{
    // A phx_reply copies the request's topic and ref so the client can match it to the push, and
    // its status is always "ok".
    socket->sendTextMessage(QString::fromStdString(
        Json{{"topic", request["topic"]}, {"event", "phx_reply"},
             {"payload", {{"status", "ok"}, {"response", response}}}, {"ref", request["ref"]}}
            .dump()));
}

void FakePhoenixServer::onFrame(QWebSocket *socket, const QString &text)
{
    // Parsing with exceptions disabled yields a discarded value on bad JSON, which then fails the
    // is_object check and is reported as malformed.
    const Json frame = Json::parse(text.toStdString(), nullptr, false);
    // The ref must be a string; a frame whose ref is null or absent counts as malformed.
    if (!frame.is_object() || !frame.contains("event") || !frame.contains("topic") || !frame["ref"].is_string()) {
        m_unexpected.append(QStringLiteral("malformed frame ") + text);
        return;
    }
    // Recorded before dispatch, so heartbeats and unexpected events also appear in received().
    m_frames.append(frame);
    const std::string event = frame["event"];
    const std::string topic = frame["topic"];
    if (topic == "phoenix" && event == "heartbeat") {
        // With answerHeartbeats off the heartbeat is still recorded but gets no reply, like a
        // server that has gone silent.
        if (answerHeartbeats)
            reply(socket, frame, Json::object());
        return;
    }
    // rfind with position 0 only matches at the start, so this reads as "topic does not start with
    // realtime:".
    if (topic.rfind("realtime:", 0) != 0) {
        m_unexpected.append(QStringLiteral("frame on topic ") + QString::fromStdString(topic));
        return;
    }
    if (event == "phx_join") {
        Json echoed = Json::array();
        // Each binding is copied and given the same kBindingId. With echoMismatchingBindings its
        // table is renamed, so the echo no longer matches what was asked for.
        for (Json binding : frame["payload"]["config"]["postgres_changes"]) {
            binding["id"] = kBindingId;
            if (echoMismatchingBindings)
                binding["table"] = "another_table";
            echoed.push_back(binding);
        }
        reply(socket, frame, {{"postgres_changes", echoed}});
        // The system message follows the join reply. Its channel is the topic minus the
        // 9-character "realtime:" prefix, so "realtime:public:listasconsultaapi" gives
        // "public:listasconsultaapi".
        socket->sendTextMessage(QString::fromStdString(
            Json{{"topic", topic}, {"event", "system"},
                 {"payload", {{"extension", "postgres_changes"}, {"status", "ok"},
                              {"message", "Subscribed to PostgreSQL"}, {"channel", topic.substr(9)}}},
                 {"ref", nullptr}}
                .dump()));
    } else if (event == "phx_leave") {
        reply(socket, frame, Json::object());
        // The phx_close carries the leave frame's join_ref as its ref, which is how a client
        // matches a close to its current join.
        socket->sendTextMessage(QString::fromStdString(
            Json{{"topic", topic}, {"event", "phx_close"}, {"payload", Json::object()}, {"ref", frame["join_ref"]}}
                .dump()));
    } else if (event != "access_token") {
        m_unexpected.append(QStringLiteral("unexpected event ") + QString::fromStdString(event));
    }
}
