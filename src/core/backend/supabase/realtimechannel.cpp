/*
 * Keeps one Phoenix channel topic joined with a set of postgres_changes bindings over a
 * RealtimeClient socket. subscribe and unsubscribe set the wanted state, and the join and leave
 * pushes go out through the client. handleFrame, onSocketOpened and onSocketLost feed server
 * frames and socket events back in. The state moves between Joining, Joined, Errored, Leaving and
 * Closed. A single push timer bounds each join or leave, and a rejoin timer spaces out retries.
 */
#include "backend/supabase/realtimechannel.h"

#include "backend/supabase/realtimeclient.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRealtime)

namespace vexo {
namespace {

QString stringOf(const Json &json, const char *key)
{
    if (!json.is_object())
        return QString();
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

RealtimeChannel::RealtimeChannel(RealtimeClient *client, const QString &topic)
    : QObject(client)
    , m_client(client)
    , m_topic(topic)
{
    // One push timer serves both pushes: a leave that times out counts as done, and a join that
    // times out becomes Errored and is retried.
    m_pushTimer.setSingleShot(true);
    connect(&m_pushTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::Leaving) {
            finishLeave();
        } else if (m_state == State::Joining) {
            qCWarning(lcRealtime).noquote() << m_topic << "join timed out";
            setState(State::Errored);
            scheduleRejoin();
        }
    });
    m_rejoinTimer.setSingleShot(true);
    connect(&m_rejoinTimer, &QTimer::timeout, this, [this] {
        // If the socket is down when the timer fires, nothing is sent; onSocketOpened rejoins on
        // reconnect because the state is Errored.
        if (m_wantJoined && m_client->isConnected())
            sendJoin();
    });
}

RealtimeChannel &RealtimeChannel::onPostgresChanges(const QString &event, const QString &schema,
                                                    const QString &table, ChangeCallback callback,
                                                    const QString &filter)
{
    // Bindings are read when the join is built and matched by position against the server's echo,
    // so they must be added before subscribe; serverId stays empty until a join succeeds.
    m_bindings.push_back(Binding{event, schema, table, filter, std::move(callback), std::nullopt});
    return *this;
}

void RealtimeChannel::subscribe()
{
    // Repeated calls are ignored while the channel is wanted.
    if (m_wantJoined)
        return;
    m_wantJoined = true;
    setState(State::Joining);
    // Without a socket, the join waits for onSocketOpened, which sends it because the state is
    // already Joining.
    if (m_client->isConnected())
        sendJoin();
    else
        m_client->ensureConnected();
}

QFuture<void> RealtimeChannel::unsubscribe()
{
    m_wantJoined = false;
    m_rejoinTimer.stop();
    // Every call made before the leave finishes gets the same future.
    if (m_leavePromise)
        return m_leavePromise->future();
    m_leavePromise = makeSharedPromise<void>();
    QFuture<void> future = m_leavePromise->future();
    const bool joinedOrJoining = m_state == State::Joined || m_state == State::Joining;
    // With no join on the server or no socket, there is nothing to leave and the future completes
    // at once.
    if (joinedOrJoining && m_client->isConnected()) {
        setState(State::Leaving);
        m_leaveRef = m_client->nextRef();
        m_client->send({{"topic", m_topic.toStdString()}, {"event", "phx_leave"}, {"payload", Json::object()},
                        {"ref", m_leaveRef.toStdString()}, {"join_ref", m_joinRef.toStdString()}});
        m_pushTimer.start(m_client->pushTimeoutMs());
    } else {
        finishLeave();
    }
    return future;
}

void RealtimeChannel::finishLeave()
{
    m_pushTimer.stop();
    setState(State::Closed);
    // The member is cleared before resolving, so a later unsubscribe starts a fresh leave.
    if (auto promise = std::exchange(m_leavePromise, nullptr))
        resolvePromise(promise);
}

Json RealtimeChannel::joinPayload() const
{
    Json changes = Json::array();
    for (const Binding &binding : m_bindings) {
        Json entry = {{"event", binding.event.toStdString()},
                      {"schema", binding.schema.toStdString()},
                      {"table", binding.table.toStdString()}};
        // An empty filter is left out; acceptEchoedBindings reads a missing echoed filter as
        // empty, so the two still match.
        if (!binding.filter.isEmpty())
            entry["filter"] = binding.filter.toStdString();
        changes.push_back(entry);
    }
    return {{"config",
             {{"broadcast", {{"ack", false}, {"self", false}}},
              {"presence", {{"key", ""}, {"enabled", false}}},
              {"postgres_changes", changes},
              {"private", false}}},
            {"access_token", m_client->accessToken().toStdString()}};
}

void RealtimeChannel::sendJoin()
{
    m_rejoinTimer.stop();
    // A fresh ref for each join lets handleFrame drop replies and closes that belong to an earlier
    // join.
    m_joinRef = m_client->nextRef();
    // Remembering the token that was sent lets handleJoinReply push a token that changed while the
    // join was pending.
    m_tokenSent = m_client->accessToken();
    setState(State::Joining);
    m_client->send({{"topic", m_topic.toStdString()}, {"event", "phx_join"}, {"payload", joinPayload()},
                    {"ref", m_joinRef.toStdString()}, {"join_ref", m_joinRef.toStdString()}});
    m_pushTimer.start(m_client->pushTimeoutMs());
}

void RealtimeChannel::handleFrame(const Json &frame)
{
    const QString event = stringOf(frame, "event");
    const QString ref = stringOf(frame, "ref");
    const Json payload = frame.value("payload", Json::object());

    if (event == QLatin1String("phx_reply")) {
        // Replies are told apart only by ref: the join ref while Joining and the leave ref while
        // Leaving; any other reply is dropped.
        if (m_state == State::Joining && ref == m_joinRef)
            handleJoinReply(payload);
        else if (m_state == State::Leaving && ref == m_leaveRef)
            finishLeave();
    } else if (event == QLatin1String("postgres_changes")) {
        // Changes that arrive before the join is confirmed are dropped.
        if (m_state == State::Joined)
            deliverChange(payload);
    } else if (event == QLatin1String("phx_close") || event == QLatin1String("phx_error")) {
        // Messages about an earlier join (a duplicate join closes the old one) are not ours.
        if (ref != m_joinRef)
            return;
        // A close during Leaving completes the leave; otherwise a channel that is still wanted is
        // retried after a delay.
        if (m_state == State::Leaving) {
            finishLeave();
        } else if (m_wantJoined) {
            qCWarning(lcRealtime).noquote() << m_topic << "closed by the server (" + event + "); rejoining";
            setState(State::Errored);
            scheduleRejoin();
        }
    } else if (event == QLatin1String("system")) {
        if (stringOf(payload, "status") == QLatin1String("error"))
            qCWarning(lcRealtime).noquote() << m_topic << "server reported:" << stringOf(payload, "message");
    }
}

void RealtimeChannel::handleJoinReply(const Json &payload)
{
    m_pushTimer.stop();
    const Json response = payload.value("response", Json::object());
    if (stringOf(payload, "status") != QLatin1String("ok")) {
        qCWarning(lcRealtime).noquote() << m_topic << "join refused:" << stringOf(response, "reason");
        setState(State::Errored);
        scheduleRejoin();
        return;
    }
    // A mismatch leads to unsubscribe, which clears m_wantJoined, so no rejoin follows.
    if (!acceptEchoedBindings(response.value("postgres_changes", Json::array()))) {
        // The server would deliver something other than what we asked for: do not listen.
        qCWarning(lcRealtime).noquote() << m_topic << "server bindings differ from the requested ones; leaving";
        const QFuture<void> left = unsubscribe();
        Q_UNUSED(left);
        return;
    }
    // Only a confirmed join resets the backoff, so repeated refusals keep stepping through the
    // delay list.
    m_rejoinAttempts = 0;
    setState(State::Joined);
    if (m_tokenSent != m_client->accessToken())
        pushAccessToken(m_client->accessToken());
}

bool RealtimeChannel::acceptEchoedBindings(const Json &echoed)
{
    // Entries are compared by index, so the echo must list the bindings in the order they were
    // sent, each with an integer id.
    if (!echoed.is_array() || echoed.size() != m_bindings.size())
        return false;
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        const Json &entry = echoed[i];
        Binding &binding = m_bindings[i];
        if (stringOf(entry, "event") != binding.event || stringOf(entry, "schema") != binding.schema
            || stringOf(entry, "table") != binding.table || stringOf(entry, "filter") != binding.filter
            || !entry.contains("id") || !entry["id"].is_number_integer())
            return false;
        binding.serverId = entry["id"].get<qint64>();
    }
    return true;
}

void RealtimeChannel::deliverChange(const Json &payload)
{
    const Json ids = payload.value("ids", Json::array());
    const Json data = payload.value("data", Json::object());
    const QString type = stringOf(data, "type");
    if (!ids.is_array())
        return;
    // Copy the callbacks first: one of them may remove this channel.
    std::vector<ChangeCallback> matching;
    // For example, a binding with serverId 7 and event "UPDATE" runs for ids [7, 9] with data type
    // "UPDATE"; an event of "*" accepts any type.
    for (const Binding &binding : m_bindings) {
        const bool idMatches = binding.serverId
            && std::any_of(ids.begin(), ids.end(), [&](const Json &id) {
                   return id.is_number_integer() && id.get<qint64>() == *binding.serverId;
               });
        if (idMatches && (binding.event == QLatin1String("*") || binding.event == type))
            matching.push_back(binding.callback);
    }
    for (const ChangeCallback &callback : matching)
        callback(data);
}

void RealtimeChannel::onSocketOpened()
{
    // Only a channel that is still wanted and not yet Joined is rejoined; a Closed or Leaving
    // channel stays as it is.
    if (m_wantJoined && (m_state == State::Joining || m_state == State::Errored))
        sendJoin();
}

void RealtimeChannel::onSocketLost()
{
    m_pushTimer.stop();
    m_rejoinTimer.stop();
    // A pending leave is completed at once, since no reply can arrive over the lost socket.
    if (m_state == State::Leaving) {
        finishLeave();
        return;
    }
    // The client reconnects; the rejoin happens when the socket is open again.
    if (m_wantJoined)
        setState(State::Errored);
}

void RealtimeChannel::pushAccessToken(const QString &token)
{
    // Nothing is pushed before the join is confirmed; handleJoinReply compares against m_tokenSent
    // and pushes the token then.
    if (m_state != State::Joined || token == m_tokenSent)
        return;
    m_tokenSent = token;
    m_client->send({{"topic", m_topic.toStdString()}, {"event", "access_token"},
                    {"payload", {{"access_token", token.toStdString()}}},
                    {"ref", m_client->nextRef().toStdString()}, {"join_ref", m_joinRef.toStdString()}});
}

void RealtimeChannel::scheduleRejoin()
{
    const QList<int> delays = m_client->reconnectDelaysMs();
    // The attempt count indexes the delay list, capped at its last entry: with [1000, 2000, 5000],
    // attempts 0, 1, 2 and 3 wait 1000, 2000, 5000 and 5000 ms, and an empty list waits 1000 ms.
    const int delay = delays.isEmpty() ? 1000 : delays.at(std::min<qsizetype>(m_rejoinAttempts, delays.size() - 1));
    ++m_rejoinAttempts;
    m_rejoinTimer.start(delay);
}

void RealtimeChannel::setState(State state)
{
    // stateChanged fires only on a real change.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

} // namespace vexo
