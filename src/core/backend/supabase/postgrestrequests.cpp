/*
 * Builds table URLs under /rest/v1/ and sends them through SupaFlow. rowsOf turns each HTTP
 * exchange into a future of the row array, deciding between rows, an empty result and a
 * BackendError.
 */
#include "backend/supabase/postgrestrequests.h"

#include "backend/supabase/futureutil.h"
#include "backend/supabase/supaflow.h"

#include <QUrl>

namespace vexo {
namespace {

QNetworkRequest tableRequest(const QString &table, const QByteArray &query)
{
    // The table name is percent-encoded as one path segment, so a slash or space in it cannot
    // change the path.
    QUrl url = SupaFlow::instance().serviceUrl(QStringLiteral("/rest/v1/")
                                               + QString::fromLatin1(QUrl::toPercentEncoding(table)));
    url.setQuery(QString::fromLatin1(query));
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    return request;
}

QFuture<Json> rowsOf(QFuture<HttpResponse> exchange)
{
    auto promise = makeSharedPromise<Json>();
    // Continuations run on the SupaFlow instance's thread; a failure of the exchange future itself
    // is passed on unchanged.
    observeFuture(exchange, &SupaFlow::instance(),
        [promise](const HttpResponse &response) {
            if (!response.succeeded()) {
                rejectPromiseWith(promise, restErrorFrom(response));
                return;
            }
            // A 204 or a blank body, such as the answer to a PATCH sent with return=minimal,
            // completes with an empty array.
            if (response.status == 204 || response.body.trimmed().isEmpty()) {
                resolvePromise(promise, Json::array());
                return;
            }
            Json rows = Json::parse(response.body.constBegin(), response.body.constEnd(), nullptr, false);
            // A body that is not a JSON array, including text that does not parse, is a Protocol
            // error rather than an empty result.
            if (!rows.is_array()) {
                rejectPromiseWith(promise, BackendError(BackendError::Kind::Protocol, response.status, QString(),
                                                        QStringLiteral("Resposta sem lista de linhas")));
                return;
            }
            resolvePromise(promise, std::move(rows));
        },
        [promise](std::exception_ptr error) { rejectPromise(promise, error); });
    return promise->future();
}

} // namespace

QFuture<Json> selectRows(const QString &table, const QByteArray &query)
{
    return rowsOf(SupaFlow::instance().send(tableRequest(table, query), "GET"));
}

QFuture<Json> updateRows(const QString &table, const Json &values, const QByteArray &filterQuery, bool returnRows)
{
    QNetworkRequest request = tableRequest(table, filterQuery);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Prefer", returnRows ? "return=representation" : "return=minimal");
    return rowsOf(SupaFlow::instance().send(request, "PATCH", QByteArray::fromStdString(values.dump())));
}

} // namespace vexo
