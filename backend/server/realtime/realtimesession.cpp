/*
 * Runs the Phoenix channel protocol for one client socket. onText decodes each frame and routes
 * heartbeats, joins, leaves and access_token pushes. A join creates a Channel keyed by topic that
 * holds the join ref, the identity its token resolved to, the token's exp and the parsed
 * postgres_changes bindings. The hub calls deliver for each database change, and deliver checks
 * visibility with each channel's stored identity before sending. Token expiry is enforced only
 * when a heartbeat arrives, through closeExpiredChannels, and every outgoing frame goes through
 * send in the session's vsn.
 */
#include "realtime/realtimesession.h"

#include "core/identity.h"

#include <QDateTime>

namespace vexo::backend {

namespace {
// The wording depends on the status: for example, Expired with expiredSecondsAgo 30 gives "Token
// has expired 30 seconds ago".
QString tokenProblem(const IdentityResult &identity)
{
    switch (identity.status) {
    case IdentityResult::Expired:
        return QStringLiteral("InvalidJWTToken: Token has expired %1 seconds ago").arg(identity.expiredSecondsAgo);
    case IdentityResult::NoRole:
        return QStringLiteral("InvalidJWTToken: Fields `role` and `exp` are required in JWT");
    default:
        return QStringLiteral("InvalidJWTToken: Invalid token");
    }
}
} // namespace

RealtimeSession::RealtimeSession(BackendContext &ctx, std::unique_ptr<QWebSocket> socket, RealtimeVsn vsn, QObject *parent)
    : QObject(parent)
    , m_ctx(ctx)
    , m_socket(std::move(socket))
    , m_vsn(vsn)
{
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &RealtimeSession::onText);
    // The hub connects finished to deleteLater, so a disconnect ends this object.
    connect(m_socket.get(), &QWebSocket::disconnected, this, &RealtimeSession::finished);
}

void RealtimeSession::send(const std::string &topic, const std::string &event, const vexo::Json &payload,
                           const vexo::Json &ref, const vexo::Json &joinRef)
{
    // Frames for a socket that is no longer connected are dropped without notice.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->sendTextMessage(encodeRealtimeFrame({joinRef, ref, topic, event, payload}, m_vsn));
}

void RealtimeSession::reply(const RealtimeFrame &to, const char *status, const vexo::Json &response)
{
    // A reply echoes the push's ref and join ref so the client can pair it with the request.
    send(to.topic, "phx_reply", {{"status", status}, {"response", response}}, to.ref, to.joinRef);
}

void RealtimeSession::onText(const QString &text)
{
    // Only the path and query are kept; the fault rules are matched against them.
    const QString url = m_socket->requestUrl().toString(QUrl::FullyEncoded | QUrl::RemoveScheme | QUrl::RemoveAuthority);
    // This check runs for every incoming text before it is decoded: a DropSocket fault taken for
    // this URL aborts the connection without any reply.
    if (m_ctx.faults.takeRealtimeFault(FaultRule::DropSocket, url)) {
        m_socket->abort();
        return;
    }
    const auto frame = decodeRealtimeFrame(text, m_vsn);
    if (!frame)
        return; // not a frame: nothing sensible to answer
    if (frame->topic == "phoenix" && frame->event == "heartbeat") {
        // Heartbeats are the only point where expired channels are swept.
        closeExpiredChannels();
        // A HeartbeatSilence fault suppresses only the reply; the sweep above has already run.
        if (!m_ctx.faults.takeRealtimeFault(FaultRule::HeartbeatSilence, url))
            reply(*frame, "ok", vexo::Json::object());
        return;
    }
    // Joins are handled before the topic check because a join is what creates the channel.
    if (frame->event == "phx_join")
        return handleJoin(*frame);
    if (!m_channels.contains(QString::fromStdString(frame->topic))) {
        reply(*frame, "error", {{"reason", "unmatched topic"}});
        return;
    }
    if (frame->event == "phx_leave")
        handleLeave(*frame);
    else if (frame->event == "access_token")
        handleAccessToken(*frame);
    // Broadcast and presence are not offered; their pushes go unanswered.
}

void RealtimeSession::handleJoin(const RealtimeFrame &frame)
{
    const QString topic = QString::fromStdString(frame.topic);
    // closeChannel with no reason sends only phx_close to the old join's ref.
    if (m_channels.contains(topic))
        closeChannel(frame.topic); // a rejoin replaces the old join, which is told it closed

    const auto &payload = frame.payload;
    QByteArray token;
    if (payload.contains("access_token") && payload["access_token"].is_string())
        token = QByteArray::fromStdString(payload["access_token"].get<std::string>());
    // With no usable access_token in the payload, the connection's API key is used as the token.
    if (token.isEmpty())
        token = m_socket->property("apikey").toByteArray();
    const auto identity = identityFromToken(m_ctx, token);
    // A token that has a role but no exp is refused with the NoRole text.
    if (!identity.ok() || !identity.who.claims.contains("exp")) {
        reply(frame, "error", {{"reason", (identity.ok() ? tokenProblem({IdentityResult::NoRole}) : tokenProblem(identity)).toStdString()}});
        return;
    }

    const vexo::Json config = payload.value("config", vexo::Json::object());
    const vexo::Json requested = config.is_object() ? config.value("postgres_changes", vexo::Json::array()) : vexo::Json::array();
    Channel channel;
    channel.joinRef = frame.ref;
    channel.who = identity.who;
    // exp was checked above; a value of 0 would mean the channel never expires.
    channel.expiresAt = identity.who.claims.value("exp", qint64(0));
    vexo::Json echoed = vexo::Json::array();
    // A config or postgres_changes value of the wrong type counts as no bindings.
    for (const auto &entry : requested.is_array() ? requested : vexo::Json::array()) {
        QString error;
        auto binding = RealtimeBinding::fromJoinEntry(entry, &error);
        // One bad entry rejects the whole join and stores nothing; an earlier join on this topic
        // was already closed above.
        if (!binding) {
            reply(frame, "error", {{"reason", error.toStdString()}});
            return;
        }
        vexo::Json echo = entry; // the same keys the client sent, plus the id
        echo["id"] = binding->id;
        echoed.push_back(echo);
        channel.bindings.append(*binding);
    }
    const bool listens = !channel.bindings.isEmpty();
    // A join without bindings still stores a channel, so later leave and access_token pushes on
    // the topic are accepted.
    m_channels.insert(topic, channel);
    reply(frame, "ok", {{"postgres_changes", echoed}});
    if (listens) {
        // A leading "realtime:" (9 characters) is stripped, so "realtime:room1" is announced as
        // "room1".
        const std::string label = frame.topic.rfind("realtime:", 0) == 0 ? frame.topic.substr(9) : frame.topic;
        send(frame.topic, "system",
             {{"extension", "postgres_changes"}, {"status", "ok"}, {"message", "Subscribed to PostgreSQL"}, {"channel", label}},
             nullptr, channel.joinRef);
    }
}

void RealtimeSession::handleLeave(const RealtimeFrame &frame)
{
    // The ok reply carries the leave's ref and goes out before the phx_close that follows.
    reply(frame, "ok", vexo::Json::object());
    closeChannel(frame.topic);
}

void RealtimeSession::handleAccessToken(const RealtimeFrame &frame)
{
    const QString topic = QString::fromStdString(frame.topic);
    const QByteArray token = frame.payload.contains("access_token") && frame.payload["access_token"].is_string()
        ? QByteArray::fromStdString(frame.payload["access_token"].get<std::string>()) : QByteArray();
    // Tokens starting with sb_ are ignored, and the channel keeps its current identity.
    if (token.startsWith("sb_"))
        return; // new-style keys are not tokens
    const auto identity = identityFromToken(m_ctx, token);
    if (!identity.ok() || !identity.who.claims.contains("exp")) {
        // A bad token closes the channel, sending a system error frame and then phx_close.
        closeChannel(frame.topic, identity.ok() ? tokenProblem({IdentityResult::NoRole}) : tokenProblem(identity));
        return;
    }
    // onText already checked that the topic exists, so operator[] returns the stored channel and
    // inserts nothing.
    Channel &channel = m_channels[topic];
    channel.who = identity.who;
    channel.expiresAt = identity.who.claims.value("exp", qint64(0));
}

void RealtimeSession::closeExpiredChannels()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The keys are copied first because closeChannel erases entries during the loop.
    const auto topics = m_channels.keys();
    for (const QString &topic : topics) {
        const qint64 expiresAt = m_channels.value(topic).expiresAt;
        // Example: exp 990 at now 1000 closes with "Token has expired 10 seconds ago"; exp 0 never
        // closes.
        if (expiresAt > 0 && expiresAt <= now)
            closeChannel(topic.toStdString(), QStringLiteral("Token has expired %1 seconds ago").arg(now - expiresAt));
    }
}

void RealtimeSession::closeChannel(const std::string &topic, const QString &reason)
{
    const auto it = m_channels.constFind(QString::fromStdString(topic));
    if (it == m_channels.constEnd())
        return;
    // Copied before erase, which invalidates the iterator.
    const vexo::Json joinRef = it->joinRef;
    m_channels.erase(it);
    if (!reason.isEmpty()) {
        send(topic, "system", {{"extension", "system"}, {"status", "error"}, {"message", reason.toStdString()}},
             nullptr, joinRef);
    }
    // phx_close carries the join ref both as ref and as join_ref.
    send(topic, "phx_close", vexo::Json::object(), joinRef, joinRef);
}

void RealtimeSession::deliver(const RealtimeChange &change)
{
    for (auto it = m_channels.cbegin(); it != m_channels.cend(); ++it) {
        const Channel &channel = it.value();
        vexo::Json ids = vexo::Json::array();
        std::optional<vexo::Json> record;
        bool visible = false;
        // Every binding on the channel is tried, so one change can list several binding ids.
        for (const RealtimeBinding &binding : channel.bindings) {
            if (!binding.matches(change))
                continue;
            bool seen = false;
            // A delete, or a change that already carries its row, needs only select permission on
            // the table. Otherwise the row is read back as the subscriber through the binding's
            // filter, and an empty read hides the change for that binding.
            if (change.type == QLatin1String("DELETE") || change.record) {
                // Deleted rows cannot be read back; they carry only their key.
                seen = maySelectTable(m_ctx, channel.who, change);
            } else if (auto row = readRowAs(m_ctx, channel.who, change, binding.filter)) {
                // When several bindings read the row, the last read is the one sent.
                record = std::move(row);
                seen = true;
            }
            if (seen) {
                ids.push_back(binding.id);
                visible = true;
            }
        }
        if (!visible)
            continue;
        vexo::Json data = {{"schema", change.schema.toStdString()}, {"table", change.table.toStdString()},
                           {"commit_timestamp", change.commitTimestamp}, {"type", change.type.toStdString()},
                           {"columns", columnsOf(m_ctx, change.schema, change.table)}};
        // A key that is not an object becomes {}.
        const vexo::Json key = change.key.is_object() ? change.key : vexo::Json::object();
        if (change.type == QLatin1String("DELETE")) {
            // For a DELETE, old_record is the carried row if there is one, otherwise just the key.
            data["old_record"] = change.record.value_or(key);
        } else {
            // record prefers the row read as the subscriber, then the row the change carried, then
            // {}.
            data["record"] = record ? *record : change.record.value_or(vexo::Json::object());
            if (change.type == QLatin1String("UPDATE"))
                data["old_record"] = key;
        }
        data["errors"] = nullptr;
        // Change frames have a null ref and carry the channel's join ref.
        send(it.key().toStdString(), "postgres_changes", {{"ids", ids}, {"data", data}}, nullptr, channel.joinRef);
    }
}

} // namespace vexo::backend
