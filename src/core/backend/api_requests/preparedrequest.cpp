/*
 * Builds the wire request from call options in one pass: method name, URL with a default scheme,
 * then either a body for POST, PUT and PATCH or the parameters appended as a query. After that the
 * URL and every header are checked, including any Content-Type createBody added. The first failure
 * becomes the error instead of a request.
 */
#include "backend/api_requests/preparedrequest.h"

#include "backend/api_requests/apiparams.h"

namespace vexo {
namespace {

QByteArray paramsAsJson(const ApiParams &params)
{
    Json object = Json::object();
    for (const ApiParam &param : params) {
        // Only parameters holding a JSON value go into the object; others are left out.
        if (const Json *value = std::get_if<Json>(&param.value))
            object[param.name.toStdString()] = *value;
    }
    // Compact output with non-ASCII text kept unescaped; invalid UTF-8 is replaced instead of
    // raising an exception.
    return QByteArray::fromStdString(object.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<QString> contentTypeFor(BodyType type)
{
    switch (type) {
    case BodyType::JSON: return QStringLiteral("application/json");
    case BodyType::TEXT: return QStringLiteral("text/plain");
    case BodyType::X_WWW_FORM_URL_ENCODED: return QStringLiteral("application/x-www-form-urlencoded");
    // A multipart body's type must carry its boundary, so the multipart sender writes it.
    case BodyType::MULTIPART:
    case BodyType::NONE: return std::nullopt;
    }
    return std::nullopt;
}

bool isSafeHeader(const QString &name, const QString &value)
{
    // Names must be HTTP token characters, meaning printable ASCII without these separators, so
    // "X-Api-Key" passes and "Api Key" does not.
    static const QString kSeparators = QStringLiteral("()<>@,;:\\\"/[]?={} \t");
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || kSeparators.contains(c))
            return false;
    }
    // A line break in a value would end the header and let the rest pose as new headers.
    for (const QChar c : value) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            return false;
    }
    return true;
}

QString appendQuery(const QString &url, const ApiParams &params)
{
    if (params.isEmpty())
        return url;
    // Only the first question mark counts: "h/x" gets "?", "h/x?a=1" gets "&", and "h/x?" gets
    // nothing before the new parameters.
    const qsizetype mark = url.indexOf(QLatin1Char('?'));
    QString separator = QStringLiteral("?");
    if (mark >= 0)
        separator = mark + 1 < url.size() ? QStringLiteral("&") : QString();
    return url + separator + asQueryParams(params);
}

} // namespace

QString withDefaultScheme(const QString &url)
{
    return url.startsWith(QLatin1String("http")) ? url : QStringLiteral("https://") + url;
}

std::optional<QByteArray> createBody(ApiHeaders &headers, const ApiParams &params,
                                     const std::optional<QString> &body,
                                     std::optional<BodyType> bodyType)
{
    const BodyType type = bodyType.value_or(BodyType::NONE);
    if (const auto contentType = contentTypeFor(type);
        contentType && !headerValue(headers, u"content-type"))
        headers.append({QStringLiteral("Content-Type"), *contentType});

    switch (type) {
    case BodyType::JSON:
    case BodyType::TEXT:
        // A given body text wins; without one, both JSON and TEXT send the parameters as a JSON
        // object.
        return body ? body->toUtf8() : paramsAsJson(params);
    case BodyType::X_WWW_FORM_URL_ENCODED:
        return asQueryParams(params).toUtf8();
    case BodyType::MULTIPART:
    case BodyType::NONE:
        return std::nullopt;
    }
    return std::nullopt;
}

PrepareResult prepareRequest(const ApiCallOptions &options)
{
    PreparedRequest request;
    request.method = methodName(options.callType);
    request.headers = options.headers;

    QString urlText = withDefaultScheme(options.apiUrl);
    // Only these three methods carry a body; all others move the parameters into the query string.
    // A multipart request gets no body bytes, and its fields travel separately for the sender to
    // build.
    const bool sendsBody = options.callType == ApiCallType::POST
        || options.callType == ApiCallType::PUT || options.callType == ApiCallType::PATCH;
    if (sendsBody) {
        request.body = createBody(request.headers, options.params, options.body, options.bodyType);
        if (options.bodyType == BodyType::MULTIPART) {
            request.multipart = true;
            request.multipartFields = options.params;
        }
    } else {
        urlText = appendQuery(urlText, options.params);
    }

    request.url = QUrl(urlText, QUrl::TolerantMode);
    if (!request.url.isValid() || request.url.host().isEmpty())
        return {std::nullopt, QStringLiteral("not a valid address: %1").arg(urlText)};
    for (const auto &[name, value] : std::as_const(request.headers)) {
        if (!isSafeHeader(name, value))
            return {std::nullopt, QStringLiteral("header %1 has characters a header cannot carry").arg(name)};
    }
    return {std::move(request), {}};
}

} // namespace vexo
