#pragma once
// A database connection that LISTENs on one channel and keeps listening. PostgreSQL drops
// listening sessions on a restart, an idle-session kill or pg_terminate_backend; when that
// happens this reconnects with growing pauses and LISTENs again, so the realtime feed and
// the refresh queue survive it instead of going silent until the server restarts.
// Notifications sent while the connection was down are lost: `reconnected()` tells the
// owner to catch up from the tables themselves.

#include "db/pgconnection.h"

#include <QObject>
#include <QTimer>

#include <chrono>

class QSocketNotifier;

namespace vexo::backend {

class PgListener : public QObject
{
    Q_OBJECT
public:
    /// `conninfo` is a libpq connection string; `channel` a plain identifier.
    PgListener(QByteArray conninfo, QByteArray channel, QObject *parent = nullptr);
    ~PgListener() override;

    /// The first connection: false with `error` when it cannot be made, so start-up can
    /// report a broken set-up; later losses are repaired on their own.
    bool start(QString *error);

    /// Pause before reconnect attempt `attempt` (0-based): 0.25 s doubling up to 10 s.
    static std::chrono::milliseconds retryDelay(int attempt);

signals:
    void notified(const QByteArray &payload);
    /// Listening again after a loss.
    void reconnected();

private:
    bool connectAndListen(QString *error);
    void readInput();
    void lose();
    void retry();

    QByteArray m_conninfo;
    QByteArray m_channel;
    PgConnection m_conn;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_retryTimer;
    int m_attempt = 0;
};

} // namespace vexo::backend
