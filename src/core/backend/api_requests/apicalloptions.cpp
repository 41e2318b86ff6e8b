/*
 * Small helpers over a call description: the wire name of a method, the files a parameter holds,
 * and header lookup that ignores case.
 */
#include "backend/api_requests/apicalloptions.h"

namespace vexo {

QByteArray methodName(ApiCallType type)
{
    switch (type) {
    case ApiCallType::GET: return QByteArrayLiteral("GET");
    case ApiCallType::POST: return QByteArrayLiteral("POST");
    case ApiCallType::DELETE: return QByteArrayLiteral("DELETE");
    case ApiCallType::PUT: return QByteArrayLiteral("PUT");
    case ApiCallType::PATCH: return QByteArrayLiteral("PATCH");
    }
    // Reached only for a value outside the enumerators, which yields an empty method name.
    return {};
}

QList<UploadedFile> ApiParam::files() const
{
    if (const auto *one = std::get_if<UploadedFile>(&value))
        return {*one};
    if (const auto *many = std::get_if<QList<UploadedFile>>(&value))
        return *many;
    return {};
}

std::optional<QString> headerValue(const ApiHeaders &headers, QStringView name)
{
    // Scans in list order, so with duplicate names the first wins; "content-type" matches
    // "Content-Type".
    for (const auto &[key, value] : headers) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

} // namespace vexo
