/*
 * Reads the authentication service's session and user JSON into AuthSession and
 * SupabaseUserRecord, rejecting any answer that lacks a required field. It also converts a session
 * to and from the compact JSON text kept in the credential store. Stored text goes back through
 * AuthSession::fromJson, so both paths apply the same checks.
 */
#include "backend/supabase/authsession.h"

namespace vexo {
namespace {

// Empty for a missing key or a non-string value, so callers test isEmpty() for both cases.
QString text(const Json &json, const char *key)
{
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                               : QString();
}

} // namespace

std::optional<SupabaseUserRecord> SupabaseUserRecord::fromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    SupabaseUserRecord user;
    user.id = text(json, "id");
    if (user.id.isEmpty())
        return std::nullopt;
    user.email = text(json, "email");
    const QString lastSignIn = text(json, "last_sign_in_at");
    if (!lastSignIn.isEmpty()) {
        // A timestamp that does not parse leaves lastSignInAt absent instead of failing the whole
        // record.
        const QDateTime parsed = QDateTime::fromString(lastSignIn, Qt::ISODateWithMs);
        if (parsed.isValid())
            user.lastSignInAt = parsed;
    }
    user.raw = json;
    return user;
}

std::optional<AuthSession> AuthSession::fromJson(const Json &json, const QDateTime &now)
{
    if (!json.is_object())
        return std::nullopt;
    AuthSession session;
    session.accessToken = text(json, "access_token");
    session.refreshToken = text(json, "refresh_token");
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty())
        return std::nullopt;
    // expires_at wins over expires_in; for example, expires_in 3600 with now at 12:00 UTC gives an
    // expiry of 13:00 UTC.
    auto expiresAt = json.find("expires_at");
    auto expiresIn = json.find("expires_in");
    if (expiresAt != json.end() && expiresAt->is_number())
        session.expiresAt = QDateTime::fromSecsSinceEpoch(expiresAt->get<qint64>(), Qt::UTC);
    else if (expiresIn != json.end() && expiresIn->is_number())
        session.expiresAt = now.toUTC().addSecs(expiresIn->get<qint64>());
    else
        return std::nullopt;
    auto user = json.find("user");
    if (user == json.end())
        return std::nullopt;
    auto record = SupabaseUserRecord::fromJson(*user);
    if (!record)
        return std::nullopt;
    session.user = *record;
    return session;
}

QString AuthSession::toStoredText() const
{
    // The expiry is always written as expires_at in whole seconds, so fromStoredText gets the same
    // expiry back whatever the current time is.
    Json json = {{"access_token", accessToken.toStdString()},
                 {"refresh_token", refreshToken.toStdString()},
                 {"expires_at", expiresAt.toSecsSinceEpoch()},
                 {"user", user.raw}};
    return QString::fromStdString(json.dump());
}

std::optional<AuthSession> AuthSession::fromStoredText(const QString &stored)
{
    const std::string utf8 = stored.toStdString();
    // Parsing without exceptions turns broken text into a discarded value, which is not an object,
    // so fromJson gives nullopt.
    const Json json = Json::parse(utf8, nullptr, false);
    return fromJson(json, QDateTime::currentDateTimeUtc());
}

} // namespace vexo
