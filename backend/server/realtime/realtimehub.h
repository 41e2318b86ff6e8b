#pragma once
// Accepts the realtime WebSockets and feeds them the database's row changes: it LISTENs
// on the 'vexo_realtime' channel with a connection of its own (reconnected when lost) and
// hands every change to every session, which filters by binding and by what its
// subscribers may see.

#include "core/backendcontext.h"

#include <QObject>

namespace vexo::backend {

class PgListener;

class RealtimeHub : public QObject
{
    Q_OBJECT
public:
    explicit RealtimeHub(BackendContext &ctx, QObject *parent = nullptr);

    /// Opens the listening connection; false + error when it cannot.
    bool start(QString *error);

private:
    void acceptSockets();
    void deliver(const QByteArray &payload);

    BackendContext &m_ctx;
    PgListener *m_listener;
};

} // namespace vexo::backend
