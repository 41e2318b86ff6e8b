#pragma once
// Accepts the realtime WebSockets and feeds them the database's row changes: it LISTENs
// on the 'vexo_realtime' channel with a connection of its own and hands every change to
// every session, which filters by binding and by what its subscribers may see.

#include "core/backendcontext.h"

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace vexo::backend {

class PgConnection;
class RealtimeSession;

class RealtimeHub : public QObject
{
    Q_OBJECT
public:
    explicit RealtimeHub(BackendContext &ctx, QObject *parent = nullptr);
    ~RealtimeHub() override;

    /// Opens the listening connection; false + error when it cannot.
    bool start(QString *error);

private:
    void acceptSockets();
    void readNotifications();

    BackendContext &m_ctx;
    std::unique_ptr<PgConnection> m_listener;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace vexo::backend
