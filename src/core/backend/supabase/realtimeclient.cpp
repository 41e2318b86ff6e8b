/*
 * Keeps one WebSocket that every RealtimeChannel made by channel() shares. ensureConnected opens
 * it once a channel needs it, and incoming frames are routed by topic to both active and leaving
 * channels. When the socket connects, each channel is told so it can join. On any loss,
 * onSocketGone detaches the socket, notifies every channel and schedules a reconnect taken from
 * the delay list. A heartbeat sends a fresh ref each tick, and a previous ref still unanswered at
 * the next tick counts as a dead connection. removeChannel parks a channel in m_leaving until its
 * leave future ends, then deletes it and closes the socket once nothing remains.
 */
#include "backend/supabase/realtimeclient.h"

#include "backend/supabase/realtimechannel.h"

#include <QLoggingCategory>
#include <QUrlQuery>
#include <QWebSocket>

Q_LOGGING_CATEGORY(lcRealtime, "vexo.realtime")

namespace vexo {

RealtimeClient::RealtimeClient(QObject *parent)
    : QObject(parent)
{
    // A dead connection is noticed at the first tick that finds the previous ref unanswered, so
    // detection takes between one and two intervals.
    m_heartbeatTimer.setInterval(25000);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &RealtimeClient::onHeartbeatTick);
    // Single-shot, so each loss starts one attempt. ensureConnected then does nothing if a socket
    // already exists or no channel remains.
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &RealtimeClient::ensureConnected);
}

RealtimeClient::~RealtimeClient()
{
    if (m_socket) {
        // Slots are cut before abort so the socket's last signals cannot reach onSocketGone during
        // destruction.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void RealtimeClient::configure(const QUrl &projectUrl, const QString &apiKey)
{
    QUrl url = projectUrl;
    // An https project URL becomes wss and any other scheme becomes ws. The websocket path is
    // appended to the project URL's own path.
    url.setScheme(projectUrl.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setPath(projectUrl.path() + QStringLiteral("/realtime/v1/websocket"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("apikey"), QString::fromLatin1(QUrl::toPercentEncoding(apiKey)));
    query.addQueryItem(QStringLiteral("vsn"), QStringLiteral("1.0.0"));
    url.setQuery(query);
    m_socketUrl = url;
    // The API key serves as the token only when none has been set. A token given to setAccessToken
    // before configure is kept.
    if (m_accessToken.isEmpty())
        m_accessToken = apiKey;
}

void RealtimeClient::setAccessToken(const QString &token)
{
    // An unchanged token returns early, so repeated calls push nothing to the channels.
    if (token == m_accessToken)
        return;
    m_accessToken = token;
    // Only channels in m_channels get the new token. Channels already in m_leaving do not.
    for (RealtimeChannel *channel : std::as_const(m_channels))
        channel->pushAccessToken(token);
}

void RealtimeClient::setHeartbeatIntervalMs(int ms)
{
    m_heartbeatTimer.setInterval(ms);
}

RealtimeChannel *RealtimeClient::channel(const QString &name)
{
    // Each call makes a new channel, even for a name already in use, so several channels can share
    // one topic.
    auto *channel = new RealtimeChannel(this, QStringLiteral("realtime:") + name);
    m_channels.append(channel);
    return channel;
}

QFuture<void> RealtimeClient::removeChannel(RealtimeChannel *channel)
{
    // A channel not in m_channels, for example one already removed, is left alone and gives a
    // ready future. Removing a channel twice therefore does nothing the second time.
    if (!m_channels.removeOne(channel))
        return QtFuture::makeReadyFuture();
    // While in m_leaving the channel still gets frames and socket-loss notices, and closeIfUnused
    // keeps the socket open for it.
    m_leaving.append(channel);
    QFuture<void> left = channel->unsubscribe();
    auto promise = makeSharedPromise<void>();
    // The guard turns into null if the channel is deleted before its leave finishes, so the
    // callback never touches a dead pointer.
    QPointer<RealtimeChannel> guard(channel);
    observeFuture(left, this,
        [this, promise, guard] {
            m_leaving.removeOne(guard.data());
            if (guard)
                guard->deleteLater();
            // The socket closes only when both lists are empty.
            closeIfUnused();
            resolvePromise(promise);
        },
        [promise](std::exception_ptr error) { rejectPromise(promise, error); });
    return promise->future();
}

QFuture<void> RealtimeClient::removeChannels(const QString &name)
{
    const QString topic = QStringLiteral("realtime:") + name;
    QList<QFuture<void>> pending;
    // The loop walks a copy because removeChannel removes entries from m_channels.
    const QList<RealtimeChannel *> current = m_channels;
    for (RealtimeChannel *channel : current) {
        if (channel->topic() == topic)
            pending.append(removeChannel(channel));
    }
    if (pending.isEmpty())
        return QtFuture::makeReadyFuture();
    auto promise = makeSharedPromise<void>();
    // The count is shared by all callbacks. For example, with three matching channels the third
    // completion takes it from 1 to 0 and resolves the promise.
    auto remaining = std::make_shared<qsizetype>(pending.size());
    for (const QFuture<void> &future : std::as_const(pending)) {
        auto one = [promise, remaining] {
            if (--*remaining == 0)
                resolvePromise(promise);
        };
        // A failed leave counts as finished too, so the combined future resolves and never fails.
        observeFuture(future, this, one, [one](std::exception_ptr) { one(); });
    }
    return promise->future();
}

bool RealtimeClient::isConnected() const
{
    return m_open;
}

QString RealtimeClient::nextRef()
{
    // Refs are increasing decimal strings starting at "1". Heartbeats and channel pushes share the
    // counter, so a reply's ref matches one request.
    return QString::number(++m_ref);
}

bool RealtimeClient::send(const Json &frame)
{
    // Nothing is queued: while the socket is connecting or gone the frame is dropped, and false
    // tells the caller.
    if (!m_open || !m_socket)
        return false;
    m_socket->sendTextMessage(QString::fromStdString(frame.dump()));
    return true;
}

void RealtimeClient::ensureConnected()
{
    // A socket that exists but is still connecting also counts, so no second socket is opened.
    if (m_socket || m_channels.isEmpty())
        return;
    openSocket();
}

void RealtimeClient::openSocket()
{
    m_reconnectTimer.stop();
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    connect(socket, &QWebSocket::connected, this, [this, socket] {
        // Signals from a socket that has since been replaced are ignored, because closeSocket can
        // drop a socket while a newer one opens.
        if (socket != m_socket)
            return;
        m_open = true;
        // A successful connect resets the backoff, so the next loss waits the first delay again.
        m_reconnectAttempts = 0;
        m_pendingHeartbeatRef.clear();
        m_heartbeatTimer.start();
        qCInfo(lcRealtime) << "connected";
        emit connectedChanged(true);
        // The loop walks a copy so that channel callbacks that add or remove channels cannot break
        // it.
        const QList<RealtimeChannel *> channels = m_channels;
        for (RealtimeChannel *channel : channels)
            channel->onSocketOpened();
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { onSocketGone(socket); });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, socket] {
        qCInfo(lcRealtime).noquote() << "socket error:" << socket->errorString();
        // An error while the socket is still connected or connecting is only logged. Only an error
        // that leaves it unconnected counts as a loss.
        if (socket->state() == QAbstractSocket::UnconnectedState)
            onSocketGone(socket);
    });
    connect(socket, &QWebSocket::textMessageReceived, this, &RealtimeClient::onTextMessage);
    socket->open(m_socketUrl);
}

void RealtimeClient::closeSocket()
{
    m_reconnectTimer.stop();
    if (!m_socket)
        return;
    // Treat the socket as gone now: a new one may be opened before this one has finished
    // its closing handshake.
    QWebSocket *socket = m_socket;
    // onSocketGone runs before the close, so m_socket is already cleared and this client's slots
    // are cut. A new socket can then open without waiting for the handshake.
    onSocketGone(socket);
    shutDown(socket, QString());
}

void RealtimeClient::shutDown(QWebSocket *socket, const QString &reason)
{
    // Only a connected socket gets a normal close handshake with the reason. One that is
    // connecting or unconnected is aborted.
    if (socket->state() == QAbstractSocket::ConnectedState)
        socket->close(QWebSocketProtocol::CloseCodeNormal, reason);
    else
        socket->abort();
}

void RealtimeClient::onSocketGone(QWebSocket *socket)
{
    // A socket that is no longer current is ignored, so a loss reported twice (error and then
    // disconnected) is handled once.
    if (socket != m_socket)
        return;
    socket->disconnect(this);
    // deleteLater is used because this can run inside one of the socket's own signal handlers.
    socket->deleteLater();
    m_socket = nullptr;
    m_heartbeatTimer.stop();
    m_pendingHeartbeatRef.clear();
    const bool wasOpen = std::exchange(m_open, false);
    // connectedChanged(false) is emitted only if the connection had opened, so a failed connect
    // attempt emits nothing.
    if (wasOpen) {
        qCInfo(lcRealtime) << "disconnected";
        emit connectedChanged(false);
    }
    // Leaving channels are notified as well, so a leave still waiting for an answer can finish
    // when the socket drops.
    const QList<RealtimeChannel *> all = m_channels + m_leaving;
    for (RealtimeChannel *channel : all)
        channel->onSocketLost();
    scheduleReconnect();
}

void RealtimeClient::scheduleReconnect()
{
    // An empty delay list turns reconnection off. With no channels left, no reconnect is needed.
    if (m_channels.isEmpty() || m_reconnectDelaysMs.isEmpty())
        return;
    // The index stops at the last entry. With the defaults, attempts wait 1 s, 2 s, 5 s, then 10 s
    // for every later one until a connect resets the count.
    const int delay = m_reconnectDelaysMs.at(std::min<qsizetype>(m_reconnectAttempts, m_reconnectDelaysMs.size() - 1));
    ++m_reconnectAttempts;
    qCInfo(lcRealtime) << "reconnecting in" << delay << "ms";
    m_reconnectTimer.start(delay);
}

void RealtimeClient::closeIfUnused()
{
    if (m_channels.isEmpty() && m_leaving.isEmpty())
        closeSocket();
}

void RealtimeClient::onTextMessage(const QString &text)
{
    const std::string utf8 = text.toStdString();
    // Parsing does not throw. Invalid JSON gives a value that fails is_object, so such a frame is
    // logged and dropped.
    const Json frame = Json::parse(utf8, nullptr, false);
    if (!frame.is_object() || !frame.contains("topic") || !frame["topic"].is_string()) {
        qCWarning(lcRealtime) << "ignored a frame that is not a channel message";
        return;
    }
    const QString topic = QString::fromStdString(frame["topic"].get<std::string>());
    // Frames on the "phoenix" topic are heartbeat answers. Only the ref of the outstanding
    // heartbeat clears it, and an older ref does not.
    if (topic == QLatin1String("phoenix")) {
        const Json ref = frame.value("ref", Json());
        if (ref.is_string() && QString::fromStdString(ref.get<std::string>()) == m_pendingHeartbeatRef)
            m_pendingHeartbeatRef.clear();
        return;
    }
    const QList<RealtimeChannel *> targets = m_channels + m_leaving;
    // Every channel with a matching topic gets the frame, because several may share a topic.
    for (RealtimeChannel *channel : targets) {
        if (channel->topic() == topic)
            channel->handleFrame(frame);
    }
}

void RealtimeClient::onHeartbeatTick()
{
    if (!m_open)
        return;
    // The previous heartbeat was not answered by this tick. onSocketGone detaches the socket and
    // schedules a reconnect first, then the socket is closed with the reason.
    if (!m_pendingHeartbeatRef.isEmpty()) {
        qCWarning(lcRealtime) << "heartbeat timeout; reconnecting";
        QWebSocket *socket = m_socket;
        onSocketGone(socket);
        shutDown(socket, QStringLiteral("heartbeat timeout"));
        return;
    }
    // The ref is stored before sending. If send fails because the socket dropped, onSocketGone has
    // already stopped the timer.
    m_pendingHeartbeatRef = nextRef();
    send({{"topic", "phoenix"}, {"event", "heartbeat"}, {"payload", Json::object()},
          {"ref", m_pendingHeartbeatRef.toStdString()}});
}

} // namespace vexo
