/*
 * Implements the integration-test helpers declared in backendfixture.h. Every HTTP call goes
 * through runRequest, which blocks in the event loop for up to 15 s and packs the status, body and
 * headers into a Reply. serviceRequest adds the service-key headers, and the admin helpers turn
 * one expected status into a bool. LogCapture keeps every log line in a mutex-guarded list and
 * forwards each one to the handler that was installed before it. signUpMemberOf creates an account
 * through the client and then attaches it to a company with a table update.
 */
#include "backendfixture.h"

#include "auth/supabaseauthmanager.h"
#include "backend/supabase/tables.h"

#include <QUuid>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

BackendFixture::Reply runRequest(QNetworkRequest request, const QByteArray &method, const QByteArray &body)
{
    // One manager serves every request of the process, so all requests share its connections.
    static QNetworkAccessManager manager;
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
    // The event loop runs while waiting; on a 15 s timeout the Reply keeps status -1 and an empty
    // body and header list.
    const bool finished = QTest::qWaitFor([reply] { return reply->isFinished(); }, 15000);
    BackendFixture::Reply result;
    if (finished) {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // The status attribute is invalid when no HTTP answer came back, such as on a refused
        // connection, and that case is reported as -1.
        result.status = status.isValid() ? status.toInt() : -1;
        result.body = reply->readAll();
        result.headers = reply->rawHeaderPairs();
    }
    // Deferred deletion, which also covers a reply that was still running when the wait timed out.
    reply->deleteLater();
    return result;
}

} // namespace

QByteArray BackendFixture::Reply::header(const QByteArray &name) const
{
    // Header names are compared case-insensitively, so "content-type" finds "Content-Type". The
    // first match wins, and an empty array is returned when the name is absent.
    for (const auto &pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return QByteArray();
}

BackendFixture BackendFixture::fromEnvironment()
{
    BackendFixture fixture;
    fixture.baseUrl = qEnvironmentVariable("VEXO_BACKEND_BASE_URL");
    fixture.anonKey = qEnvironmentVariable("VEXO_BACKEND_ANON_KEY");
    fixture.serviceKey = qEnvironmentVariable("VEXO_BACKEND_SERVICE_KEY");
    return fixture;
}

BackendFixture::Reply BackendFixture::serviceRequest(const QByteArray &method, const QString &path,
                                                     const QByteArray &body,
                                                     const QList<QPair<QByteArray, QByteArray>> &headers) const
{
    // The path is appended to baseUrl as text, so it must start with "/", as "/__admin/faults"
    // does.
    QNetworkRequest request(QUrl(baseUrl + path));
    request.setRawHeader("apikey", serviceKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + serviceKey.toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    // Applied after the defaults, and setRawHeader replaces a header of the same name, so a caller
    // can override Content-Type or Authorization.
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);
    return runRequest(request, method, body);
}

BackendFixture::Reply BackendFixture::plainGet(const QString &url)
{
    return runRequest(QNetworkRequest(QUrl(url)), "GET", QByteArray());
}

bool BackendFixture::serves(const QByteArray &method, const QString &path) const
{
    const Reply reply = serviceRequest(method, path);
    // Only a 404 whose body carries the router's "no route for this path" text counts as not
    // served. A 404 from a handler, or -1 from a transport failure, still counts as served.
    return !(reply.status == 404 && reply.body.contains("no route for this path"));
}

bool BackendFixture::setFaults(const vexo::Json &rules) const
{
    // Success means exactly status 200; any other status, including -1, gives false.
    return serviceRequest("POST", QStringLiteral("/__admin/faults"), QByteArray::fromStdString(rules.dump())).status == 200;
}

bool BackendFixture::clearFaults() const
{
    // Deletion is expected to answer 204 No Content; a 200 would count as failure.
    return serviceRequest("DELETE", QStringLiteral("/__admin/faults")).status == 204;
}

bool BackendFixture::setConfig(const vexo::Json &config) const
{
    return serviceRequest("POST", QStringLiteral("/__admin/config"), QByteArray::fromStdString(config.dump())).status == 200;
}

#include "app/logredaction.h"

#include <QLoggingCategory>
#include <QMutex>

namespace {
// The lines are guarded by a mutex because message handlers can be called from any thread.
QMutex captureMutex;
QStringList captured;
QtMessageHandler previousHandler = nullptr;

// The line is stored first and then handed to the handler that was installed before this one, so
// output still reaches it.
void captureHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&captureMutex);
        captured.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

void LogCapture::install()
{
    // Enables the debug level for every category under "vexo.", so the client's debug lines are
    // captured too.
    QLoggingCategory::setFilterRules(QStringLiteral("vexo.*.debug=true"));
    previousHandler = qInstallMessageHandler(captureHandler);
    // Installed after captureHandler, so captureHandler sits behind the redacting handler and
    // stores lines as they come out of it.
    vexo::installRedactingMessageHandler();
}

QStringList LogCapture::lines()
{
    QMutexLocker lock(&captureMutex);
    // Returns a copy taken under the lock, so the caller can iterate while other threads keep
    // logging.
    return captured;
}

QString LogCapture::lineContainingAny(const QStringList &secrets)
{
    for (const QString &line : lines()) {
        for (const QString &secret : secrets) {
            // Empty secrets are skipped because every line contains the empty text and would
            // match.
            if (!secret.isEmpty() && line.contains(secret))
                return line;
        }
    }
    return QString();
}

QString BackendFixture::signUpMemberOf(qint64 company, QString *error)
{
    using namespace vexo;
    const QString email = QStringLiteral("d%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    const auto created = awaitValue(authManager().createAccountWithEmail(nullptr, email, QStringLiteral("senha-de-teste-1")), error);
    // Gives up both when the future failed or timed out (then awaitValue has set error) and when
    // it finished with an empty result.
    if (!created || !*created)
        return QString();
    const QString uid = *(*created)->uid();
    const auto joined = awaitValue(UsuariosTable().update({{"empresa", company}},
        [uid](PostgrestFilter f) { return f.eq(QStringLiteral("id"), uid.toStdString()); }, true), error);
    // The update must return exactly one row, the new user's, before the uid counts as attached;
    // zero rows or more than one give an empty text.
    return joined && joined->size() == 1 ? uid : QString();
}
