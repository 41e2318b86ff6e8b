/*
 * Wraps one QNetworkReply in a future of HttpResponse and maps failed responses of the auth, REST
 * and storage services into BackendError. Each reader first lets transportOrServerError handle the
 * cases that do not depend on the service. It then parses the error body as a JSON object and
 * picks the code and message from known fields. When a field is missing, it falls back to the HTTP
 * status.
 */
#include "backend/supabase/httpexchange.h"

#include "kit/json.h"
#include "kit/network.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>

#include <memory>

namespace vexo {
namespace {

// No status means Network and 500 or above means Server; anything else returns nullopt, so the
// caller reads the service's own error body.
std::optional<BackendError> transportOrServerError(const HttpResponse &response)
{
    if (response.status < 0)
        return BackendError(BackendError::Kind::Network, -1, QString(),
                            QStringLiteral("Falha de conexão: %1").arg(response.transportError));
    if (response.status >= 500)
        return BackendError(BackendError::Kind::Server, response.status, QString(),
                            QStringLiteral("O servidor respondeu com o estado %1").arg(response.status));
    return std::nullopt;
}

Json parseObject(const QByteArray &body)
{
    // Invalid JSON or a body that is not an object becomes an empty object, so every later field
    // lookup simply comes back empty.
    Json json = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    return json.is_object() ? json : Json::object();
}

QString stringField(const Json &object, const char *key)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return QString();
    return QString::fromStdString(it->get<std::string>());
}

// Keys are tried in order, so earlier keys take priority; a key holding an empty string counts as
// absent.
QString firstString(const Json &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString value = stringField(object, key);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

} // namespace

QByteArray HttpResponse::header(const QByteArray &name) const
{
    // A linear search that returns the value of the first matching pair.
    for (const auto &pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return QByteArray();
}

QFuture<HttpResponse> sendHttp(QNetworkRequest request, const QByteArray &method,
                               const QByteArray &body)
{
    applyRequestDefaults(request);
    // The lambda holds a share of the promise, which keeps it alive until the reply finishes.
    auto promise = std::make_shared<QPromise<HttpResponse>>();
    promise->start();
    QFuture<HttpResponse> future = promise->future();

    QNetworkReply *reply = networkAccessManager().sendCustomRequest(request, method, body);
    // Using reply as the context ties the connection to the reply, which deleteLater frees after
    // the result has been added.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise] {
        HttpResponse response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Errors below 200 are connection-level (refused, closed mid-body, timed out): an
        // answer cut short is no answer, even when its status line arrived.
        const bool connectionFailed = reply->error() != QNetworkReply::NoError && reply->error() < 200;
        // An HTTP error such as 404 sets ContentNotFoundError (203), which is not a connection
        // failure, so its status and body are kept for the error readers.
        if (status.isValid() && !connectionFailed) {
            response.status = status.toInt();
            response.body = reply->readAll();
            response.headers = reply->rawHeaderPairs();
        } else {
            response.transportError = reply->errorString();
        }
        promise->addResult(response);
        promise->finish();
        reply->deleteLater();
    });
    return future;
}

BackendError authErrorFrom(const HttpResponse &response)
{
    if (auto error = transportOrServerError(response))
        return *error;
    const Json body = parseObject(response.body);
    // The code lives in "code" only when the server speaks the 2024-01-01 error format (it
    // echoes the version header then); older servers put it in "error_code".
    QString code;
    // QByteArray comparison is byte-wise, which orders same-format ISO dates by time; an absent
    // header is empty and compares lower, so the lookup falls through to error_code.
    if (response.header("x-supabase-api-version") >= "2024-01-01")
        code = stringField(body, "code");
    if (code.isEmpty())
        code = stringField(body, "error_code");
    if (code.isEmpty())
        code = QString::fromUtf8(response.header("x-sb-error-code"));
    // The first non-empty field among these becomes the message; when there is none, status 422,
    // for example, gives "Erro 422".
    QString message = firstString(body, {"msg", "message", "error_description", "error"});
    if (message.isEmpty())
        message = QStringLiteral("Erro %1").arg(response.status);
    return BackendError(BackendError::Kind::Auth, response.status, code, message);
}

BackendError restErrorFrom(const HttpResponse &response)
{
    if (auto error = transportOrServerError(response))
        return *error;
    const Json body = parseObject(response.body);
    QString message = stringField(body, "message");
    if (message.isEmpty())
        message = QStringLiteral("Erro %1").arg(response.status);
    const QString details = stringField(body, "details");
    // A details field is appended in parentheses, so message "a" with details "b" becomes "a (b)".
    if (!details.isEmpty())
        message += QStringLiteral(" (") + details + QLatin1Char(')');
    return BackendError(BackendError::Kind::Rest, response.status, stringField(body, "code"), message);
}

BackendError storageErrorFrom(const HttpResponse &response)
{
    if (auto error = transportOrServerError(response))
        return *error;
    const Json body = parseObject(response.body);
    // The object routes answer 400 for every refusal; the logical status is a string field.
    QString code = stringField(body, "statusCode");
    if (code.isEmpty())
        code = QString::number(response.status);
    QString message = firstString(body, {"message", "error"});
    if (message.isEmpty())
        message = QStringLiteral("Erro %1").arg(response.status);
    return BackendError(BackendError::Kind::Storage, response.status, code, message);
}

} // namespace vexo
