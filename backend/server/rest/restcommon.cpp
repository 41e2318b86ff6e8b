/*
 * Steps shared by the /rest/v1 handlers. restIdentity and checkRestProfile send their own error
 * reply and return a value that tells the caller to stop. The other helpers build parts of a
 * reply: the 406 for a singular request, the Content-Range value, and the body and Content-Type
 * for rows.
 */
#include "rest/restcommon.h"

#include "core/identity.h"

namespace vexo::backend {

std::optional<RequestIdentity> restIdentity(const BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    const auto identity = identityOf(ctx, request);
    if (identity.ok())
        return identity.who;
    const bool expired = identity.status == IdentityResult::Expired;
    // Expired becomes PGRST303 "JWT expired"; NoRole and every other failure become PGRST301, each
    // with its own message.
    const QString message = expired ? QStringLiteral("JWT expired")
        : identity.status == IdentityResult::NoRole ? QStringLiteral("JWT has no valid role claim")
                                                     : QStringLiteral("JWSError JWSInvalidSignature");
    // The same message is repeated as error_description in the WWW-Authenticate challenge.
    const QByteArray challenge = "Bearer error=\"invalid_token\", error_description=\"" + message.toUtf8() + '"';
    sendRestError(reply, {401, expired ? QStringLiteral("PGRST303") : QStringLiteral("PGRST301"), message, {}, {}},
                  {{"WWW-Authenticate", challenge}});
    return std::nullopt;
}

bool checkRestProfile(const HttpRequest &request, HttpReply &reply)
{
    for (const QByteArray &header : {QByteArray("accept-profile"), QByteArray("content-profile")}) {
        // Both headers are checked; a missing or blank header passes, and so does "public".
        const QByteArray schema = request.header(header).trimmed();
        if (!schema.isEmpty() && schema != "public") {
            sendRestError(reply, {406, QStringLiteral("PGRST106"), QStringLiteral("The schema must be one of the following: public"), {}, {}});
            return false;
        }
    }
    return true;
}

bool wantsSingular(const HttpRequest &request)
{
    // This is a substring match, so the media type may appear among others in Accept.
    return request.header("accept").contains("application/vnd.pgrst.object+json");
}

RestError singularError(const BackendContext &ctx, qint64 rows)
{
    // A config flag picks the older wording; both forms are 406 PGRST116 and report the row count
    // in details.
    if (ctx.config.legacySingularWording) {
        return {406, QStringLiteral("PGRST116"), QStringLiteral("JSON object requested, multiple (or no) rows returned"),
                QStringLiteral("Results contain %1 rows, application/vnd.pgrst.object+json requires 1 row").arg(rows), {}};
    }
    return {406, QStringLiteral("PGRST116"), QStringLiteral("Cannot coerce the result to a single JSON object"),
            QStringLiteral("The result contains %1 rows").arg(rows), {}};
}

QByteArray contentRange(qint64 offset, qint64 rows, std::optional<qint64> total)
{
    const QByteArray totalText = total ? QByteArray::number(*total) : QByteArray("*");
    if (rows <= 0)
        return "*/" + totalText;
    return QByteArray::number(offset) + '-' + QByteArray::number(offset + rows - 1) + '/' + totalText;
}

void sendRows(HttpReply &reply, int status, const QByteArray &arrayText, bool singular, HttpHeaders headers)
{
    if (!singular) {
        // Content-Type is prepended so it comes before the caller's headers.
        headers.prepend({"Content-Type", "application/json; charset=utf-8"});
        reply.send(status, headers, arrayText);
        return;
    }
    const auto rows = vexo::Json::parse(arrayText.toStdString(), nullptr, false);
    // Unless the array has exactly one element, the body is the JSON null.
    const vexo::Json object = rows.is_array() && rows.size() == 1 ? rows[0] : vexo::Json(nullptr);
    headers.prepend({"Content-Type", "application/vnd.pgrst.object+json; charset=utf-8"});
    reply.send(status, headers, QByteArray::fromStdString(object.dump()));
}

} // namespace vexo::backend
