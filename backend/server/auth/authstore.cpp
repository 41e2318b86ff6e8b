/*
 * Reads and writes the auth schema for AuthStore through the admin database connection. Every user
 * read goes through userWhere with the single kUserColumns select, and userFromRow turns the row
 * into the protocol user object. signIn and refresh each open a transaction and both finish in
 * sessionFor, which stores a new hashed refresh token, touches the session row and signs the
 * access JWT. Refresh tokens are stored only as SHA-256 hex, so the plain token appears only in
 * the session JSON handed back to the client.
 */
#include "auth/authstore.h"

#include "core/jwt.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>

namespace vexo::backend {

namespace {
// RFC 3339 UTC with microseconds, as the hosted service writes timestamps.
#define AUTH_TS(col) "to_char(" col " AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.US\"Z\"')"

// Column order is positional for userFromRow: 0 id, 1 email, 2 and 3 metadata as text, 4 aud, 5
// role, 6 to 10 timestamps, 11 banned (true only while banned_until is in the future, false when
// it is null); the trailing space lets a WHERE clause be appended directly.
const QByteArray kUserColumns =
    "SELECT id, email, raw_app_meta_data::text, raw_user_meta_data::text, aud, role, "
    AUTH_TS("email_confirmed_at") ", " AUTH_TS("confirmation_sent_at") ", " AUTH_TS("last_sign_in_at") ", "
    AUTH_TS("created_at") ", " AUTH_TS("updated_at") ", coalesce(banned_until > now(), false) "
    "FROM auth.users ";

// Used both when storing a token and when looking one up, so both sides compare the same hex text.
QByteArray hashToken(const QByteArray &token)
{
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex();
}

// 12 random bytes from the system generator give exactly 16 URL-safe base64 characters, since 12
// is a multiple of 3 and no padding is needed.
QByteArray newRefreshToken()
{
    QByteArray raw(12, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Metadata text that fails to parse or is not an object becomes {}.
vexo::Json parseObject(const QByteArray &text)
{
    auto json = vexo::Json::parse(text.toStdString(), nullptr, false);
    return json.is_object() ? json : vexo::Json::object();
}

// Reads only row 0. confirmed follows email_confirmed_at being non-null and banned the boolean
// text t; null timestamps are left out of the object instead of sent as null, and confirmed_at
// reuses column 6. One email identity is built, with the user id doubling as its identity id.
AuthUser userFromRow(const PgResult &r)
{
    AuthUser user;
    user.id = r.value(0, 0);
    user.email = QString::fromUtf8(r.value(0, 1));
    user.confirmed = !r.isNull(0, 6);
    user.banned = r.value(0, 11) == "t";
    const std::string id = user.id.toStdString();
    const std::string email = user.email.toStdString();
    const auto optional = [&](vexo::Json &obj, const char *key, int column) {
        if (!r.isNull(0, column))
            obj[key] = r.value(0, column).toStdString();
    };
    vexo::Json u = {{"id", id}, {"aud", r.value(0, 4).toStdString()}, {"role", r.value(0, 5).toStdString()},
                    {"email", email}};
    optional(u, "email_confirmed_at", 6);
    u["phone"] = "";
    optional(u, "confirmation_sent_at", 7);
    optional(u, "confirmed_at", 6);
    optional(u, "last_sign_in_at", 8);
    u["app_metadata"] = parseObject(r.value(0, 2));
    u["user_metadata"] = parseObject(r.value(0, 3));
    vexo::Json identity = {{"identity_id", id}, {"id", id}, {"user_id", id},
                           {"identity_data", {{"email", email}, {"email_verified", user.confirmed},
                                              {"phone_verified", false}, {"sub", id}}},
                           {"provider", "email"}, {"email", email}};
    optional(identity, "last_sign_in_at", 8);
    identity["created_at"] = r.value(0, 9).toStdString();
    identity["updated_at"] = r.value(0, 10).toStdString();
    u["identities"] = vexo::Json::array({identity});
    u["created_at"] = r.value(0, 9).toStdString();
    u["updated_at"] = r.value(0, 10).toStdString();
    u["is_anonymous"] = false;
    user.json = std::move(u);
    return user;
}
} // namespace

// nullopt on a query error, on no match and on more than one row, so an ambiguous lookup reads as
// not found.
std::optional<AuthUser> AuthStore::userWhere(const QByteArray &condition, const PgParams &params)
{
    const auto r = m_ctx.db.admin().exec(kUserColumns + condition, params);
    if (!r.ok() || r.rowCount() != 1)
        return std::nullopt;
    return userFromRow(r);
}

std::optional<AuthUser> AuthStore::userByEmail(const QString &email)
{
    return userWhere("WHERE lower(email) = lower($1)", {email.trimmed().toUtf8()});
}

std::optional<AuthUser> AuthStore::userById(const QByteArray &id)
{
    // Comparing id as text means a malformed id simply matches nothing instead of failing a uuid
    // cast.
    return userWhere("WHERE id::text = $1", {id});
}

std::optional<AuthUser> AuthStore::userWithPassword(const QString &email, const QString &password)
{
    // crypt with the stored hash as its salt rehashes the candidate, so equality means the
    // password matches; a user with no password never matches.
    return userWhere("WHERE lower(email) = lower($1) AND encrypted_password IS NOT NULL"
                     " AND encrypted_password = crypt($2, encrypted_password)",
                     {email.trimmed().toUtf8(), password.toUtf8()});
}

std::optional<AuthUser> AuthStore::createUser(const QString &email, const QString &password,
                                              const vexo::Json &metadata, bool confirmed, QString *error)
{
    // Stores the email lower-cased and the password bcrypt-hashed with a fresh salt. $4 picks the
    // timestamp: confirmed sets email_confirmed_at to now, otherwise confirmation_sent_at. The
    // user is then reread by the returned id.
    const auto r = m_ctx.db.admin().exec(
        "INSERT INTO auth.users (email, encrypted_password, raw_user_meta_data, email_confirmed_at, confirmation_sent_at)"
        " VALUES (lower($1), crypt($2, gen_salt('bf')), $3::jsonb,"
        "         CASE WHEN $4::boolean THEN now() END, CASE WHEN $4::boolean THEN NULL ELSE now() END)"
        " RETURNING id",
        {email.trimmed().toUtf8(), password.toUtf8(), QByteArray::fromStdString(metadata.dump()),
         confirmed ? "true" : "false"});
    if (!r.ok()) {
        *error = QString::fromUtf8(r.error().message);
        return std::nullopt;
    }
    return userById(r.scalar());
}

std::optional<AuthUser> AuthStore::resendConfirmation(const QByteArray &userId)
{
    // The update's result is not checked; the reread alone decides the return.
    m_ctx.db.admin().exec("UPDATE auth.users SET confirmation_sent_at = now() WHERE id::text = $1", {userId});
    return userById(userId);
}

bool AuthStore::confirmEmail(const QString &email)
{
    const auto r = m_ctx.db.admin().exec(
        "UPDATE auth.users SET email_confirmed_at = coalesce(email_confirmed_at, now()), updated_at = now()"
        " WHERE lower(email) = lower($1)", {email.trimmed().toUtf8()});
    return r.ok() && r.affectedRows() == 1;
}

// Runs in the caller's transaction so the new token and the session touch commit with the caller's
// work. The lifetime comes from a jwt_lifetime fault for this email, which uses it up, else from
// config; at now 1000 with 3600 s, exp and expires_at are 4600 and expires_in 3600.
std::optional<vexo::Json> AuthStore::sessionFor(PgTransaction &tx, const AuthUser &user,
                                                const QByteArray &sessionId, QString *error)
{
    const QByteArray refreshToken = newRefreshToken();
    auto r = tx.exec("INSERT INTO auth.refresh_tokens (token_hash, session_id, user_id) VALUES ($1, $2::uuid, $3::uuid)",
                     {hashToken(refreshToken), sessionId, user.id});
    if (r.ok())
        r = tx.exec("UPDATE auth.sessions SET updated_at = now() WHERE id = $1::uuid", {sessionId});
    if (!r.ok()) {
        *error = QString::fromUtf8(r.error().message);
        return std::nullopt;
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 lifetime = m_ctx.faults.jwtLifetimeFor(user.email).value_or(m_ctx.config.accessTokenSeconds);
    const vexo::Json claims = {
        {"iss", (m_ctx.baseUrl + QStringLiteral("/auth/v1")).toStdString()},
        {"sub", user.id.toStdString()},
        {"aud", "authenticated"},
        {"exp", now + lifetime},
        {"iat", now},
        {"email", user.email.toStdString()},
        {"phone", ""},
        {"app_metadata", user.json["app_metadata"]},
        {"user_metadata", user.json["user_metadata"]},
        {"role", "authenticated"},
        {"aal", "aal1"},
        {"amr", vexo::Json::array({{{"method", "password"}, {"timestamp", now}}})},
        {"session_id", sessionId.toStdString()},
        {"is_anonymous", false},
    };
    return vexo::Json{
        {"access_token", signJwt(claims, m_ctx.keys.jwtSecret).toStdString()},
        {"token_type", "bearer"},
        {"expires_in", lifetime},
        {"expires_at", now + lifetime},
        {"refresh_token", refreshToken.toStdString()},
        {"user", user.json},
    };
}

// Stamps last_sign_in_at, creates the session row (its id comes back through RETURNING and
// r.scalar), then rereads the user so the object carries the new sign-in time; nothing is kept
// unless sessionFor and the commit both succeed.
std::optional<vexo::Json> AuthStore::signIn(const QByteArray &userId, QString *error)
{
    PgTransaction tx(m_ctx.db.admin());
    auto r = tx.exec("UPDATE auth.users SET last_sign_in_at = now(), updated_at = now() WHERE id::text = $1", {userId});
    if (r.ok())
        r = tx.exec("INSERT INTO auth.sessions (user_id) VALUES ($1::uuid) RETURNING id", {userId});
    const auto user = r.ok() ? userById(userId) : std::nullopt;
    if (!user) {
        *error = r.ok() ? QStringLiteral("user vanished") : QString::fromUtf8(r.error().message);
        return std::nullopt;
    }
    auto session = sessionFor(tx, *user, r.scalar(), error);
    if (!session || !tx.commit().ok())
        return std::nullopt;
    return session;
}

// FOR UPDATE locks the token row so two refreshes of one token run one after the other. Column 4
// is true when the row changed within refreshReuseSeconds: with 10, a token rotated 4 s ago is
// honoured again with a new token in the same session, while one rotated 30 s ago deletes the
// session.
AuthStore::RefreshOutcome AuthStore::refresh(const QByteArray &refreshToken, vexo::Json *session)
{
    PgTransaction tx(m_ctx.db.admin());
    const auto found = tx.exec(
        "SELECT id, session_id, user_id, revoked, updated_at > now() - make_interval(secs => $2::int)"
        " FROM auth.refresh_tokens WHERE token_hash = $1 FOR UPDATE",
        {hashToken(refreshToken), QByteArray::number(m_ctx.config.refreshReuseSeconds)});
    if (!found.ok())
        return RefreshOutcome::Failed;
    if (found.rowCount() == 0)
        return RefreshOutcome::NotFound;
    const QByteArray tokenId = found.value(0, 0);
    const QByteArray sessionId = found.value(0, 1);
    const bool revoked = found.value(0, 3) == "t";
    const bool withinReuseWindow = found.value(0, 4) == "t";
    if (revoked && !withinReuseWindow) {
        // A replayed token may have been stolen: end the session it belongs to.
        tx.exec("DELETE FROM auth.sessions WHERE id = $1::uuid", {sessionId});
        tx.commit();
        return RefreshOutcome::AlreadyUsed;
    }
    // Only a still-valid token is revoked here; a revoked one inside its window keeps its first
    // updated_at, so the window runs from the first rotation.
    if (!revoked)
        tx.exec("UPDATE auth.refresh_tokens SET revoked = true, updated_at = now() WHERE id = $1", {tokenId});
    const auto user = userById(found.value(0, 2));
    if (!user)
        return RefreshOutcome::NotFound;
    QString error;
    auto next = sessionFor(tx, *user, sessionId, &error);
    if (!next || !tx.commit().ok())
        return RefreshOutcome::Failed;
    *session = std::move(*next);
    return RefreshOutcome::Ok;
}

// Text comparison lets an empty or malformed session_id claim simply match no row.
bool AuthStore::sessionExists(const QByteArray &sessionId, const QByteArray &userId)
{
    const auto r = m_ctx.db.admin().exec(
        "SELECT 1 FROM auth.sessions WHERE id::text = $1 AND user_id::text = $2", {sessionId, userId});
    return r.ok() && r.rowCount() == 1;
}

// global deletes every session of the user, local only the token's session, others all but that
// one; any scope other than local or others falls through to global.
bool AuthStore::logout(const QByteArray &userId, const QByteArray &sessionId, const QString &scope)
{
    const QByteArray sql = "DELETE FROM auth.sessions WHERE user_id::text = $1";
    PgResult r;
    if (scope == QLatin1String("local"))
        r = m_ctx.db.admin().exec(sql + " AND id::text = $2", {userId, sessionId});
    else if (scope == QLatin1String("others"))
        r = m_ctx.db.admin().exec(sql + " AND id::text <> $2", {userId, sessionId});
    else
        r = m_ctx.db.admin().exec(sql, {userId});
    return r.ok();
}

} // namespace vexo::backend
