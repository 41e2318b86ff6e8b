// /auth/v1: password sign-in, refresh, sign-up, logout and the current user, with the
// statuses and error codes hosted clients key on.

#include "auth/autherror.h"
#include "auth/authstore.h"
#include "core/identity.h"
#include "core/routemodule.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

namespace vexo::backend {

namespace {
// Sign-up rejects shorter passwords with 422 weak_password; QString::size counts UTF-16 units, so
// five ASCII characters fail and six pass.
constexpr int kMinPasswordLength = 6;

// Non-throwing parse: invalid JSON or any non-object, such as an array, becomes an empty object,
// so later field lookups simply find nothing.
vexo::Json jsonBody(const HttpRequest &request)
{
    auto body = vexo::Json::parse(request.body().toStdString(), nullptr, false);
    return body.is_object() ? body : vexo::Json::object();
}

// A missing key or a non-string value, such as a number given for email, yields an empty QString,
// which the handlers treat the same as an absent field.
QString stringField(const vexo::Json &body, const char *key)
{
    return body.contains(key) && body[key].is_string() ? QString::fromStdString(body[key].get<std::string>()) : QString();
}

bool plausibleEmail(const QString &email)
{
    static const QRegularExpression shape(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    return email.size() <= 255 && shape.match(email).hasMatch();
}

// The real cause goes only to the log; the client always gets the same generic 500
// unexpected_failure.
void internalError(const HttpRequest &request, HttpReply &reply, const QString &what)
{
    qWarning("auth: %s", qPrintable(what));
    sendAuthError(request, reply, 500, "unexpected_failure", QStringLiteral("Unexpected failure"));
}

// The order of checks decides which error a client sees: email together with phone is refused
// before any lookup, then credentials, then ban, then confirmation, so a banned user with the
// right password learns of the ban.
void passwordGrant(BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    const auto body = jsonBody(request);
    const QString email = stringField(body, "email");
    const QString password = stringField(body, "password");
    if (!email.isEmpty() && !stringField(body, "phone").isEmpty()) {
        sendAuthError(request, reply, 400, "validation_failed",
                      QStringLiteral("Only an email address or phone number should be provided on login."));
        return;
    }
    AuthStore store(ctx);
    // Skips the database when either field is empty; since userWithPassword also returns nullopt
    // for an unknown address, a missing field, an unknown email and a wrong password all share one
    // invalid_credentials reply.
    const auto user = email.isEmpty() || password.isEmpty() ? std::nullopt : store.userWithPassword(email, password);
    if (!user) {
        sendAuthError(request, reply, 400, "invalid_credentials", QStringLiteral("Invalid login credentials"));
        return;
    }
    if (user->banned) {
        sendAuthError(request, reply, 400, "user_banned", QStringLiteral("User is banned"));
        return;
    }
    if (!user->confirmed) {
        sendAuthError(request, reply, 400, "email_not_confirmed", QStringLiteral("Email not confirmed"));
        return;
    }
    QString error;
    const auto session = store.signIn(user->id, &error);
    if (!session)
        return internalError(request, reply, error);
    reply.sendJson(200, *session, authHeaders(request));
}

// A missing token is answered in the {error, error_description} shape rather than through
// sendAuthError, though still with the version echo headers.
void refreshGrant(BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    const QString token = stringField(jsonBody(request), "refresh_token");
    if (token.isEmpty()) {
        reply.sendJson(400, {{"error", "invalid_request"}, {"error_description", "refresh_token required"}},
                       authHeaders(request));
        return;
    }
    vexo::Json session;
    // Each outcome maps to its own reply; AlreadyUsed means the store saw a rotated token outside
    // the reuse window and has already deleted its session.
    switch (AuthStore(ctx).refresh(token.toUtf8(), &session)) {
    case AuthStore::RefreshOutcome::Ok:
        reply.sendJson(200, session, authHeaders(request));
        return;
    case AuthStore::RefreshOutcome::NotFound:
        sendAuthError(request, reply, 400, "refresh_token_not_found",
                      QStringLiteral("Invalid Refresh Token: Refresh Token Not Found"));
        return;
    case AuthStore::RefreshOutcome::AlreadyUsed:
        sendAuthError(request, reply, 400, "refresh_token_already_used",
                      QStringLiteral("Invalid Refresh Token: Already Used"));
        return;
    case AuthStore::RefreshOutcome::Failed:
        internalError(request, reply, QStringLiteral("refresh failed"));
        return;
    }
}

void signUp(BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    const auto body = jsonBody(request);
    // Trimmed here for the format check; the store trims again and lower-cases when it looks the
    // address up or stores it.
    const QString email = stringField(body, "email").trimmed();
    const QString password = stringField(body, "password");
    if (!plausibleEmail(email)) {
        sendAuthError(request, reply, 400, "validation_failed",
                      QStringLiteral("Unable to validate email address: invalid format"));
        return;
    }
    if (password.size() < kMinPasswordLength) {
        sendAuthError(request, reply, 422, "weak_password", QStringLiteral("Password should be at least 6 characters."),
                      {{"weak_password", {{"reasons", {"length"}}}}});
        return;
    }
    AuthStore store(ctx);
    // Decided once per request; because of the short-circuit, a matching confirm_email fault is
    // taken only while auto-confirm is on, and it is used up even when the address turns out to
    // exist.
    const bool autoConfirm = ctx.config.autoConfirm && !ctx.faults.confirmEmailFor(email);
    // Existing address: with auto-confirm on it is reported as taken; otherwise an unconfirmed
    // account gets its confirmation_sent_at refreshed, and a confirmed one gets the decoy below.
    if (const auto existing = store.userByEmail(email)) {
        if (autoConfirm) {
            sendAuthError(request, reply, 422, "user_already_exists", QStringLiteral("User already registered"));
        } else if (!existing->confirmed) {
            // Falls back to the user object already read if the reread after the update finds
            // nothing.
            reply.sendJson(200, store.resendConfirmation(existing->id).value_or(*existing).json, authHeaders(request));
        } else {
            // Answer like a fresh sign-up so the form does not reveal who has an account.
            vexo::Json decoy = existing->json;
            decoy["id"] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            decoy["role"] = "";
            decoy["identities"] = vexo::Json::array();
            decoy["user_metadata"] = vexo::Json::object();
            // Removing these keys matches an unconfirmed account, whose object from userFromRow
            // simply omits null timestamps.
            for (const char *key : {"email_confirmed_at", "confirmed_at", "last_sign_in_at"})
                decoy.erase(key);
            decoy["confirmation_sent_at"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
            reply.sendJson(200, decoy, authHeaders(request));
        }
        return;
    }
    // Only an object under data becomes user metadata; any other value stores {}.
    const vexo::Json metadata = body.contains("data") && body["data"].is_object() ? body["data"] : vexo::Json::object();
    QString error;
    const auto user = store.createUser(email, password, metadata, autoConfirm, &error);
    if (!user)
        return internalError(request, reply, error);
    // Without auto-confirm the reply is the bare user object and no session is created; with it
    // the new user is signed in and the full session object is returned.
    if (!autoConfirm) {
        reply.sendJson(200, user->json, authHeaders(request));
        return;
    }
    const auto session = store.signIn(user->id, &error);
    if (!session)
        return internalError(request, reply, error);
    reply.sendJson(200, *session, authHeaders(request));
}

/// The signed-in user behind a request's Bearer token, or an error already sent.
std::optional<IdentityResult> requireUserToken(BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    // Failures map to statuses: 401 with no token, 403 bad_jwt when identityFromToken rejects it
    // (expiry only changes the text), and 400 when a verified token is not a signed-in user token.
    const QByteArray token = request.bearerToken();
    if (token.isEmpty()) {
        sendAuthError(request, reply, 401, "no_authorization", QStringLiteral("This endpoint requires a valid Bearer token"));
        return std::nullopt;
    }
    const auto identity = identityFromToken(ctx, token);
    if (!identity.ok()) {
        const QString why = identity.status == IdentityResult::Expired ? QStringLiteral("token has invalid claims: token is expired")
                                                                       : QStringLiteral("unable to parse or verify signature");
        sendAuthError(request, reply, 403, "bad_jwt", QStringLiteral("invalid JWT: %1").arg(why));
        return std::nullopt;
    }
    const auto &claims = identity.who.claims;
    // A verified token still has to carry aud equal to authenticated and a sub claim.
    if (claims.value("aud", std::string()) != "authenticated" || !claims.contains("sub")) {
        sendAuthError(request, reply, 400, "validation_failed", QStringLiteral("Token audience doesn't match request audience"));
        return std::nullopt;
    }
    return identity;
}

// A missing or non-string claim gives an empty array, which matches no user or session row.
QByteArray claim(const IdentityResult &identity, const char *key)
{
    const auto &claims = identity.who.claims;
    return claims.contains(key) && claims[key].is_string() ? QByteArray::fromStdString(claims[key].get<std::string>()) : QByteArray();
}

// Beyond a valid signature, both the user row and the session named by session_id must still
// exist, so a token that still verifies after logout is answered 403 session_not_found here.
void currentUser(BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    const auto identity = requireUserToken(ctx, request, reply);
    if (!identity)
        return;
    AuthStore store(ctx);
    const auto user = store.userById(claim(*identity, "sub"));
    if (!user) {
        sendAuthError(request, reply, 403, "user_not_found", QStringLiteral("User from sub claim in JWT does not exist"));
        return;
    }
    if (!store.sessionExists(claim(*identity, "session_id"), user->id)) {
        sendAuthError(request, reply, 403, "session_not_found", QStringLiteral("Session from session_id claim in JWT does not exist"));
        return;
    }
    reply.sendJson(200, user->json, authHeaders(request));
}

void logout(BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    // No scope means global; the scope is checked before the token, so a bad scope gets 400 even
    // without a Bearer token.
    QString scope = request.queryValue(QStringLiteral("scope"));
    if (scope.isEmpty())
        scope = QStringLiteral("global");
    if (scope != QLatin1String("global") && scope != QLatin1String("local") && scope != QLatin1String("others")) {
        sendAuthError(request, reply, 400, "validation_failed",
                      QStringLiteral("Unsupported logout scope \"%1\"").arg(scope));
        return;
    }
    const auto identity = requireUserToken(ctx, request, reply);
    if (!identity)
        return;
    // Answers 204 even when no session row matched, since the store reports only whether the
    // delete query ran.
    if (!AuthStore(ctx).logout(claim(*identity, "sub"), claim(*identity, "session_id"), scope))
        return internalError(request, reply, QStringLiteral("logout failed"));
    reply.sendEmpty(204, authHeaders(request));
}

// Adds the auth routes to ctx.router; every handler captures ctx by reference, so the context must
// outlive the router.
const RouteModule authModule("auth", [](BackendContext &ctx) {
    ctx.router.add("POST", QStringLiteral("/auth/v1/token"), [&ctx](HttpRequest &request, HttpReply &reply) {
        // grant_type is read from the query string, not the body; any other value gets 400 with
        // code invalid_credentials and the message unsupported_grant_type.
        const QString grant = request.queryValue(QStringLiteral("grant_type"));
        if (grant == QLatin1String("password"))
            passwordGrant(ctx, request, reply);
        else if (grant == QLatin1String("refresh_token"))
            refreshGrant(ctx, request, reply);
        else
            sendAuthError(request, reply, 400, "invalid_credentials", QStringLiteral("unsupported_grant_type"));
    });
    ctx.router.add("POST", QStringLiteral("/auth/v1/signup"), [&ctx](HttpRequest &request, HttpReply &reply) {
        signUp(ctx, request, reply);
    });
    ctx.router.add("GET", QStringLiteral("/auth/v1/user"), [&ctx](HttpRequest &request, HttpReply &reply) {
        currentUser(ctx, request, reply);
    });
    ctx.router.add("POST", QStringLiteral("/auth/v1/logout"), [&ctx](HttpRequest &request, HttpReply &reply) {
        logout(ctx, request, reply);
    });
    // Needs no token and is sent without the version echo headers.
    ctx.router.add("GET", QStringLiteral("/auth/v1/health"), [](HttpRequest &, HttpReply &reply) {
        reply.sendJson(200, {{"name", "vexo-backend auth"}});
    });
    // Stands in for the link of a confirmation e-mail (there is no mail here).
    ctx.router.add("POST", QStringLiteral("/__admin/confirm"), [&ctx](HttpRequest &request, HttpReply &reply) {
        if (!requireServiceKey(ctx, request, reply))
            return;
        const QString email = stringField(jsonBody(request), "email");
        // 204 only when exactly one row matched; an already confirmed user still counts, because
        // coalesce keeps the first timestamp while the row is still updated.
        if (AuthStore(ctx).confirmEmail(email))
            reply.sendEmpty(204);
        else
            reply.sendJson(404, {{"message", "no such user"}});
    });
});
} // namespace

} // namespace vexo::backend
