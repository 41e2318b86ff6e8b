#pragma once
// The authentication service's user record and session as the client keeps them. The
// session holds the refresh token, a credential: it is kept in memory and in the
// credential store only, and its text form (toStoredText) never goes to a log.

#include "kit/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vexo {

struct SupabaseUserRecord
{
    QString id;
    QString email;
    std::optional<QDateTime> lastSignInAt; // absent until the first sign-in
    Json raw = Json::object();              // the record as the server sent it

    // Reads a user object (it must carry a non-empty "id").
    static std::optional<SupabaseUserRecord> fromJson(const Json &json);
};

struct AuthSession
{
    QString accessToken;
    QString refreshToken;
    QDateTime expiresAt; // UTC
    SupabaseUserRecord user;

    // Reads a session answer ({access_token, refresh_token, expires_in/expires_at, user});
    // absent when any of the session fields is missing. `now` fills in expires_at for
    // servers that only send expires_in.
    static std::optional<AuthSession> fromJson(const Json &json, const QDateTime &now);

    // The stored form (for the credential store) and back.
    QString toStoredText() const;
    static std::optional<AuthSession> fromStoredText(const QString &text);

    bool isExpiredAt(const QDateTime &when) const { return expiresAt <= when; }
};

} // namespace vexo
