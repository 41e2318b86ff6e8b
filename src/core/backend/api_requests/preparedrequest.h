#pragma once
// Turns an ApiCallOptions into the exact request that goes on the wire: final URL (scheme
// added, query parameters appended), final headers (Content-Type added when the body type
// asks for one) and body bytes. Kept apart from sending so the request can be printed
// (vexo-call --dry-run) and checked without a network.

#include "backend/api_requests/apicalloptions.h"

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace vexo {

struct PreparedRequest
{
    QByteArray method;
    QUrl url;
    ApiHeaders headers;
    std::optional<QByteArray> body; // absent: the request carries no body
    bool multipart = false;         // fields come from `multipartFields` instead of `body`
    ApiParams multipartFields;
};

// Either a request ready to send, or why none could be built (bad address, a header that
// would break the request apart, parameters the body type cannot carry).
struct PrepareResult
{
    std::optional<PreparedRequest> request;
    QString error;
};

PrepareResult prepareRequest(const ApiCallOptions &options);

// The body to send for `bodyType`; adds "Content-Type" to `headers` unless a header of that
// name (any case) is already there. MULTIPART and NONE give no bytes.
std::optional<QByteArray> createBody(ApiHeaders &headers, const ApiParams &params,
                                     const std::optional<QString> &body,
                                     std::optional<BodyType> bodyType);

// `url` with "https://" in front unless it already begins with "http".
QString withDefaultScheme(const QString &url);

} // namespace vexo
