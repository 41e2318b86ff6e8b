#pragma once
// Accounts, sessions and refresh tokens in the `auth` schema, on the server's own
// connection. Passwords are checked by PostgreSQL's bcrypt (pgcrypto); refresh tokens are
// stored only as SHA-256 hashes.

#include "core/backendcontext.h"

#include <optional>

namespace vexo::backend {

struct AuthUser {
    QByteArray id;
    QString email;
    bool confirmed = false;
    bool banned = false;
    vexo::Json json; ///< the user object of the wire protocol
};

class AuthStore
{
public:
    explicit AuthStore(BackendContext &ctx) : m_ctx(ctx) {}

    std::optional<AuthUser> userByEmail(const QString &email);
    std::optional<AuthUser> userById(const QByteArray &id);
    /// The user when `password` matches theirs; nullopt for an unknown address too.
    std::optional<AuthUser> userWithPassword(const QString &email, const QString &password);
    std::optional<AuthUser> createUser(const QString &email, const QString &password,
                                       const vexo::Json &metadata, bool confirmed, QString *error);
    /// Marks a new confirmation as sent and returns the user.
    std::optional<AuthUser> resendConfirmation(const QByteArray &userId);
    bool confirmEmail(const QString &email);

    /// Signs the user in: a new session and refresh token; the session object of the protocol.
    std::optional<vexo::Json> signIn(const QByteArray &userId, QString *error);

    enum class RefreshOutcome { Ok, NotFound, AlreadyUsed, Failed };
    /// Rotates a refresh token. A token rotated within the reuse window is honoured again
    /// (two tabs refreshing at once); reusing it later ends the whole session.
    RefreshOutcome refresh(const QByteArray &refreshToken, vexo::Json *session);

    bool sessionExists(const QByteArray &sessionId, const QByteArray &userId);
    /// scope: global, local or others.
    bool logout(const QByteArray &userId, const QByteArray &sessionId, const QString &scope);

private:
    std::optional<AuthUser> userWhere(const QByteArray &condition, const PgParams &params);
    std::optional<vexo::Json> sessionFor(PgTransaction &tx, const AuthUser &user, const QByteArray &sessionId, QString *error);
    BackendContext &m_ctx;
};

} // namespace vexo::backend
