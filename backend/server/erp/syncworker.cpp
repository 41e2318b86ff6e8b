/*
 * Drains the refresh queue one job at a time. A notification on the sync channel, a reconnect of
 * the listener or the end of the previous job calls runNext. runNext claims the next job in the
 * database and fetches that data set from this server's own gateway over HTTP. finish then stores
 * the answer or records the failure, and claims the next job.
 */
#include "erp/syncworker.h"

#include "core/backendcontext.h"
#include "core/routemodule.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace vexo::backend::erp {

namespace {
constexpr int kTransferTimeoutMs = 120000;
}

SyncWorker::SyncWorker(BackendContext &ctx, QObject *parent)
    : QObject(parent)
    , m_ctx(ctx)
    , m_listener(new PgListener(ctx.db.conninfo("postgres", "vexo-backend refresh worker"), "vexo_erp_sincronizacao", this))
{
    connect(m_listener, &PgListener::notified, this, &SyncWorker::runNext);
    // Notifications missed while the listener was down are lost, so a reconnect reads the queue
    // itself.
    connect(m_listener, &PgListener::reconnected, this, &SyncWorker::runNext);
}

bool SyncWorker::start(QString *error)
{
    // The listener must connect first; if it cannot, the worker reports the error and never resets
    // or reads the queue.
    if (!m_listener->start(error))
        return false;
    // Refreshes cut short by a stop run again.
    m_ctx.db.admin().exec("update dados.sincronizacao set iniciado_em = null"
                          " where iniciado_em is not null and concluido_em is null");
    // The server's own address is known only once it listens.
    QTimer::singleShot(0, this, &SyncWorker::runNext);
    return true;
}

void SyncWorker::runNext()
{
    // m_busy keeps one transfer at a time. A notification arriving meanwhile is dropped, since
    // finish calls runNext and drains the queue anyway.
    if (m_busy || m_ctx.baseUrl.isEmpty())
        return;
    const PgResult job = m_ctx.db.admin().exec(
        "select id, caminhoapi, rotaapi from dados.iniciar_sincronizacao()");
    if (!job.ok()) {
        qWarning("erp: cannot read the refresh queue: %s", job.error().message.constData());
        return;
    }
    if (job.rowCount() == 0)
        return;
    const qint64 id = job.value(0, 0).toLongLong();
    const QString dataset = QString::fromUtf8(job.value(0, 1));
    const QString route = QString::fromUtf8(job.value(0, 2));

    QUrl url(m_ctx.baseUrl + QStringLiteral("/gateway/"));
    // Each segment is percent-encoded, slashes included, and StrictMode keeps the encoded text as
    // given: a route of "loja 1" becomes api/loja%201/<data set>.
    url.setPath(url.path() + QStringLiteral("api/") + QString::fromLatin1(QUrl::toPercentEncoding(route))
                    + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(dataset)),
                QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + m_ctx.keys.gatewayToken);
    request.setRawHeader("ngrok-skip-browser-warning", "1");
    request.setTransferTimeout(kTransferTimeoutMs);
    m_busy = true;
    QNetworkReply *reply = m_http.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, id, reply] { finish(id, reply); });
}

void SyncWorker::finish(qint64 id, QNetworkReply *reply)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    QByteArray failure;
    // A network error with no HTTP status means the gateway was never reached. Any answer other
    // than 200 records its status and the first 500 bytes of the body.
    if (reply->error() != QNetworkReply::NoError && status == 0)
        failure = "gateway inacessível: " + reply->errorString().toUtf8();
    else if (status != 200)
        failure = "gateway respondeu " + QByteArray::number(status) + ": " + body.left(500);
    if (failure.isEmpty()) {
        const PgResult stored = m_ctx.db.admin().exec("select dados.concluir_sincronizacao($1, $2::jsonb)",
                                                      {QByteArray::number(id), body});
        if (!stored.ok())
            failure = "resposta não armazenada: " + stored.error().message;
    }
    if (!failure.isEmpty()) {
        qWarning("erp: refresh %lld failed: %s", id, failure.constData());
        m_ctx.db.admin().exec("select dados.falhar_sincronizacao($1, $2)", {QByteArray::number(id), failure});
    }
    // Cleared before runNext so the next queued job can start.
    m_busy = false;
    runNext();
}

namespace {
const RouteModule syncModule("erp-sync", [](BackendContext &ctx) {
    auto *worker = new SyncWorker(ctx, QCoreApplication::instance());
    QString error;
    if (!worker->start(&error))
        qWarning("erp: the data-set refresh worker is not running: %s", qPrintable(error));
});
} // namespace

} // namespace vexo::backend::erp
