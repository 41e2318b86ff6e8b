#pragma once
// Sends the requests of the call catalogue on the process's one QNetworkAccessManager.
// Every call completes, on the UI thread, with an ApiCallResponse: a transport failure, an
// address that cannot be used, or an inactivity timeout all end as status -1; a non-2xx
// answer is a normal response that callers test with succeeded().
//
// Callers chain with `.then(context, ...)` so a page that has gone away never sees the
// result. The future always completes after makeApiCall has returned, never inside it.

#include "backend/api_requests/apicalloptions.h"
#include "backend/api_requests/apicallresponse.h"

#include <QFuture>

namespace vexo {

struct PreparedRequest;

class ApiManager
{
public:
    static ApiManager &instance();

    QFuture<ApiCallResponse> makeApiCall(const ApiCallOptions &options);
    QFuture<ApiCallResponse> makeApiCall(const QString &callName, const QString &apiUrl,
                                         ApiCallType callType, const ApiHeaders &headers = {},
                                         const ApiParams &params = {},
                                         const std::optional<QString> &body = std::nullopt,
                                         std::optional<BodyType> bodyType = std::nullopt);

private:
    ApiManager() = default;
};

} // namespace vexo
