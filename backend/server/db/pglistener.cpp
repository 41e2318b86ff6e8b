/*
 * Keeps one LISTEN session alive. connectAndListen opens the connection, sends LISTEN on the
 * quoted channel and watches the connection's socket. readInput turns each pending notification
 * into notified() and calls lose() once the connection has closed. lose() drops the notifier and
 * arms the single-shot retry timer. retry() reconnects with growing pauses until it succeeds, then
 * emits reconnected().
 */
#include "db/pglistener.h"

#include <QSocketNotifier>

#include <algorithm>

namespace vexo::backend {

PgListener::PgListener(QByteArray conninfo, QByteArray channel, QObject *parent)
    : QObject(parent)
    , m_conninfo(std::move(conninfo))
    , m_channel(std::move(channel))
{
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &PgListener::retry);
}

PgListener::~PgListener() = default;

std::chrono::milliseconds PgListener::retryDelay(int attempt)
{
    // Attempt 0 waits 250 ms and attempt 3 waits 2 s. The shift stops at 6, which would give 16 s,
    // and the cap below holds that to 10 s.
    const auto doubled = std::chrono::milliseconds(250) * (1LL << std::min(attempt, 6));
    return std::min<std::chrono::milliseconds>(doubled, std::chrono::seconds(10));
}

bool PgListener::start(QString *error)
{
    return connectAndListen(error);
}

bool PgListener::connectAndListen(QString *error)
{
    if (!m_conn.open(m_conninfo, error))
        return false;
    const PgResult listen = m_conn.exec("LISTEN " + quoteIdent(m_channel));
    if (!listen.ok()) {
        *error = QString::fromUtf8(listen.error().message);
        return false;
    }
    m_notifier = new QSocketNotifier(qintptr(m_conn.socket()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PgListener::readInput);
    return true;
}

void PgListener::readInput()
{
    const auto notifications = m_conn.takeNotifications();
    for (const auto &notification : notifications)
        emit notified(notification.second);
    if (!m_conn.isOpen())
        lose();
}

void PgListener::lose()
{
    qWarning("database: lost the connection listening on %s; reconnecting", m_channel.constData());
    // A closed socket stays readable: without this the notifier would fire in a loop.
    m_notifier->setEnabled(false);
    // Deferred because lose() runs inside this notifier's own activated signal.
    m_notifier->deleteLater();
    m_notifier = nullptr;
    m_attempt = 0;
    m_retryTimer.start(retryDelay(m_attempt));
}

void PgListener::retry()
{
    QString error;
    if (!connectAndListen(&error)) {
        ++m_attempt;
        m_retryTimer.start(retryDelay(m_attempt));
        return;
    }
    qInfo("database: listening on %s again", m_channel.constData());
    emit reconnected();
}

} // namespace vexo::backend
