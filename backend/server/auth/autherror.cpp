/*
 * Builds auth error replies and the headers all auth replies share, picking one of two body shapes
 * from the request's API version header. sendAuthError fills either {code, message} or the older
 * {code: status, error_code, msg}, then lets every key of extra overwrite or add to it, and sends
 * it with authHeaders plus x-sb-error-code.
 */
#include "auth/autherror.h"

namespace vexo::backend {

namespace {
bool wantsDatedErrors(const HttpRequest &request)
{
    const QByteArray version = request.header("x-supabase-api-version").trimmed();
    // A plain byte-wise comparison with the fixed version string, so an empty value or one that
    // sorts below it gets the older body shape.
    return !version.isEmpty() && version >= "2024-01-01";
}
} // namespace

HttpHeaders authHeaders(const HttpRequest &request)
{
    if (wantsDatedErrors(request))
        return {{"X-Supabase-Api-Version", "2024-01-01"}};
    return {};
}

void sendAuthError(const HttpRequest &request, HttpReply &reply, int status, const char *code,
                   const QString &message, const vexo::Json &extra)
{
    vexo::Json body;
    if (wantsDatedErrors(request)) {
        body = {{"code", code}, {"message", message.toStdString()}};
    } else {
        body = {{"code", status}, {"error_code", code}, {"msg", message.toStdString()}};
    }
    for (const auto &[key, value] : extra.items())
        body[key] = value;
    HttpHeaders headers = authHeaders(request);
    headers.append(qMakePair(QByteArray("x-sb-error-code"), QByteArray(code)));
    reply.sendJson(status, body, headers);
}

} // namespace vexo::backend
