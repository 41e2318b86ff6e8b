/*
 * Sends a prepared call description on the shared network manager and turns the reply into an
 * ApiCallResponse. makeApiCall first prepares the options. If that fails, the future resolves with
 * status -1 on the next event-loop turn. Otherwise send() issues the request, and the reply's
 * finished signal builds the response, logs it and resolves the promise. The log carries only the
 * call name, the method and the address without user info or query.
 */
#include "backend/api_requests/apimanager.h"

#include "backend/api_requests/httplog.h"
#include "backend/api_requests/multipartbody.h"
#include "backend/api_requests/preparedrequest.h"
#include "kit/network.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QTimer>

#include <memory>

namespace vexo {
namespace {

using Promise = std::shared_ptr<QPromise<ApiCallResponse>>;

void resolve(const Promise &promise, ApiCallResponse response)
{
    // A promise gets one result, then finishes; makeApiCall resolves each promise either in the
    // timer or in the finished handler, not both.
    promise->addResult(std::move(response));
    promise->finish();
}

QNetworkReply *send(const PreparedRequest &prepared)
{
    QNetworkRequest request(prepared.url);
    for (const auto &[name, value] : prepared.headers)
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    applyRequestDefaults(request);

    QNetworkAccessManager &manager = networkAccessManager();
    if (prepared.multipart) {
        QHttpMultiPart *multipart = buildMultipart(multipartParts(prepared.multipartFields));
        QNetworkReply *reply = manager.sendCustomRequest(request, prepared.method, multipart);
        // Parenting the multipart to the reply frees it when the reply is deleted, once the upload
        // no longer needs it.
        multipart->setParent(reply);
        return reply;
    }
    if (!prepared.body) {
        // A GET without a body uses get(); any other method without a body is sent by its name.
        if (prepared.method == "GET")
            return manager.get(request);
        return manager.sendCustomRequest(request, prepared.method);
    }
    return manager.sendCustomRequest(request, prepared.method, *prepared.body);
}

// Errors below 200 are transport and proxy failures: whatever arrived is not an answer.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

ApiCallResponse responseFromReply(QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A missing status attribute or a transport-level error means no answer: status -1 and no raw
    // part. An HTTP error such as 404 has a status and is kept as a normal response.
    if (!status.isValid() || isTransportFailure(reply->error()))
        return ApiCallResponse::failure();
    RawHttpResponse raw;
    raw.headers = reply->rawHeaderPairs();
    raw.body = reply->readAll();
    raw.text = decodeBodyText(reply->rawHeader("Content-Type"), raw.body);
    return ApiCallResponse::fromHttpResponse(status.toInt(), std::move(raw));
}

} // namespace

ApiManager &ApiManager::instance()
{
    static ApiManager manager;
    return manager;
}

QFuture<ApiCallResponse> ApiManager::makeApiCall(const QString &callName, const QString &apiUrl,
                                                 ApiCallType callType, const ApiHeaders &headers,
                                                 const ApiParams &params,
                                                 const std::optional<QString> &body,
                                                 std::optional<BodyType> bodyType)
{
    return makeApiCall(ApiCallOptions{callName, callType, apiUrl, headers, params, bodyType, body});
}

QFuture<ApiCallResponse> ApiManager::makeApiCall(const ApiCallOptions &options)
{
    // Shared so the lambdas that resolve it later can copy it and keep it alive alongside the
    // returned future.
    auto promise = std::make_shared<QPromise<ApiCallResponse>>();
    promise->start();
    QFuture<ApiCallResponse> future = promise->future();

    const PrepareResult prepared = prepareRequest(options);
    if (!prepared.request) {
        qCWarning(lcHttp).noquote() << options.callName << "not sent:" << prepared.error;
        QTimer::singleShot(0, [promise] {
            resolve(promise, ApiCallResponse::failure());
        });
        return future;
    }

    qCDebug(lcHttp).noquote() << options.callName << prepared.request->method
                              << prepared.request->url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    QNetworkReply *reply = send(*prepared.request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise, name = options.callName] {
        ApiCallResponse response = responseFromReply(reply);
        if (response.statusCode < 0)
            qCInfo(lcHttp).noquote() << name << "failed:" << reply->errorString();
        else
            qCDebug(lcHttp).noquote() << name << "answered" << response.statusCode;
        // deleteLater rather than delete, since the reply is still emitting the signal this
        // handler runs in.
        reply->deleteLater();
        resolve(promise, std::move(response));
    });
    return future;
}

} // namespace vexo
