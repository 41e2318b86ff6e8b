#pragma once
// Runs the data-set refreshes that `http_obter_json_api_async` queues. The database cannot
// make HTTP calls, so the function only records the request and NOTIFYs; this worker
// listens, fetches the data set from the ERP gateway over HTTP with the gateway token,
// and hands the answer back to the database, which replaces the copy and touches
// `listasconsultaapi` (whose change notification tells the clients to reload).
// Refreshes run one at a time, oldest first; after the listening connection was lost
// and regained, the queue is read again for what was queued meanwhile.

#include "db/pglistener.h"

#include <QNetworkAccessManager>
#include <QObject>

namespace vexo::backend {
struct BackendContext;
}

namespace vexo::backend::erp {

class SyncWorker : public QObject
{
    Q_OBJECT
public:
    explicit SyncWorker(BackendContext &ctx, QObject *parent = nullptr);

    /// Starts listening and schedules what an earlier run left in the queue.
    bool start(QString *error);

private:
    void runNext();
    void finish(qint64 id, class QNetworkReply *reply);

    BackendContext &m_ctx;
    PgListener *m_listener;
    QNetworkAccessManager m_http;
    bool m_busy = false;
};

} // namespace vexo::backend::erp
