#pragma once
// One channel of the realtime connection (Phoenix channel protocol, vsn 1.0.0): the
// postgres_changes bindings, the join with the current token and the check of the bindings
// the server echoes, rejoin after errors and reconnects, the access-token push, and leave.
// Channels are made and owned by RealtimeClient.

#include "backend/supabase/futureutil.h"
#include "kit/json.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace vexo {

class RealtimeClient;

class RealtimeChannel : public QObject
{
    Q_OBJECT

public:
    enum class State { Closed, Joining, Joined, Leaving, Errored };
    Q_ENUM(State)

    // Receives the change's `data` object ({schema, table, type, record, old_record, ...}).
    using ChangeCallback = std::function<void(const Json &change)>;

    const QString &topic() const { return m_topic; }
    State state() const { return m_state; }

    // `event` is "*", "INSERT", "UPDATE" or "DELETE"; `filter` is optional ("col=eq.v").
    RealtimeChannel &onPostgresChanges(const QString &event, const QString &schema, const QString &table,
                                       ChangeCallback callback, const QString &filter = QString());
    // Joins now, or as soon as the socket is open; keeps rejoining after errors.
    void subscribe();
    // Leaves; completes when the server confirmed, the push timed out or the socket is down.
    QFuture<void> unsubscribe();

signals:
    void stateChanged(vexo::RealtimeChannel::State state);

private:
    friend class RealtimeClient;
    RealtimeChannel(RealtimeClient *client, const QString &topic);

    struct Binding
    {
        QString event;
        QString schema;
        QString table;
        QString filter;
        ChangeCallback callback;
        std::optional<qint64> serverId;
    };

    void handleFrame(const Json &frame);
    void onSocketOpened();
    void onSocketLost();
    void pushAccessToken(const QString &token);

    void sendJoin();
    void handleJoinReply(const Json &payload);
    bool acceptEchoedBindings(const Json &echoed);
    void deliverChange(const Json &payload);
    void scheduleRejoin();
    void finishLeave();
    void setState(State state);
    Json joinPayload() const;

    RealtimeClient *m_client;
    QString m_topic;
    std::vector<Binding> m_bindings;
    State m_state = State::Closed;
    bool m_wantJoined = false;
    QString m_joinRef;
    QString m_leaveRef;
    QString m_tokenSent;
    int m_rejoinAttempts = 0;
    QTimer m_pushTimer;   // join or leave without an answer
    QTimer m_rejoinTimer;
    SharedPromise<void> m_leavePromise;
};

} // namespace vexo
