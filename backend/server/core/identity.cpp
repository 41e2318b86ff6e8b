/*
 * Checks the project keys on a request and turns a JWT into the role and claims the request runs
 * as. requireApiKey and requireServiceKey send the refusal themselves and return false, so a route
 * only has to stop. identityOf prefers the Bearer token over the apikey and passes it to
 * identityFromToken, which verifies it against the shared secret and the current clock and accepts
 * only the three API roles.
 */
#include "core/identity.h"

#include "core/jwt.h"

#include <QDateTime>

namespace vexo::backend {

bool isProjectKey(const BackendContext &ctx, const QByteArray &key)
{
    // An empty key is refused up front, whatever the stored keys hold.
    return !key.isEmpty() && (key == ctx.keys.anonKey || key == ctx.keys.serviceKey);
}

bool requireApiKey(const BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    const QByteArray key = request.apiKey();
    if (key.isEmpty()) {
        reply.sendJson(401, {{"message", "No API key found in request"},
                             {"hint", "No `apikey` request header or url param was found."}});
        return false;
    }
    if (!isProjectKey(ctx, key)) {
        reply.sendJson(401, {{"message", "Invalid API key"},
                             {"hint", "Double check your Supabase `anon` or `service_role` API key."}});
        return false;
    }
    return true;
}

bool requireServiceKey(const BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    // A Bearer token takes precedence over the apikey; with neither, the key is empty and the
    // request gets 403.
    const QByteArray key = request.bearerToken().isEmpty() ? request.apiKey() : request.bearerToken();
    // The service key alone is not enough: the same key sent from a non-loopback address still
    // gets 403.
    if (!request.remoteAddress().isLoopback() || key.isEmpty() || key != ctx.keys.serviceKey) {
        reply.sendJson(403, {{"message", "the service key is required"}});
        return false;
    }
    return true;
}

IdentityResult identityFromToken(const BackendContext &ctx, const QByteArray &token)
{
    IdentityResult out;
    const JwtCheck check = verifyJwt(token, ctx.keys.jwtSecret, QDateTime::currentSecsSinceEpoch());
    // Each verification failure maps to its own status; only Expired keeps the token's age, so it
    // can be reported.
    switch (check.status) {
    case JwtCheck::Malformed: out.status = IdentityResult::Malformed; return out;
    case JwtCheck::BadSignature: out.status = IdentityResult::BadSignature; return out;
    case JwtCheck::Expired:
        out.status = IdentityResult::Expired;
        out.expiredSecondsAgo = check.expiredSecondsAgo;
        return out;
    case JwtCheck::Valid: break;
    }
    // A valid token with no role claim yields an empty role, which isApiRole rejects, so it ends
    // as NoRole like any unknown role.
    const auto role = check.claims.value("role", std::string());
    if (!isApiRole(QByteArray::fromStdString(role))) {
        out.status = IdentityResult::NoRole;
        return out;
    }
    out.who.role = QByteArray::fromStdString(role);
    out.who.claims = check.claims;
    return out;
}

IdentityResult identityOf(const BackendContext &ctx, const HttpRequest &request)
{
    const QByteArray bearer = request.bearerToken();
    return identityFromToken(ctx, bearer.isEmpty() ? request.apiKey() : bearer);
}

} // namespace vexo::backend
