/*
 * Loads the server's secrets from a JSON file, or generates them and writes that file on first
 * start. The signing secret and the gateway token are random bytes. The anon and service keys are
 * JWTs signed with that secret, so replacing the file with new keys makes tokens signed under the
 * old secret fail verification.
 */
#include "core/keys.h"

#include "core/jwt.h"
#include "kit/json.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>

namespace vexo::backend {

namespace {
QByteArray randomToken(int bytes)
{
    // The system generator fills the buffer; 48 bytes become 64 base64url characters and 32 bytes
    // become 43, with padding omitted.
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray apiKey(const char *role, const QByteArray &secret)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Ten 365-day years, 315360000 seconds, with no leap days.
    const qint64 tenYears = 10LL * 365 * 24 * 3600;
    // iat and exp are fixed when the file is created, so keys read from an old file expire ten
    // years after it was written.
    return signJwt({{"iss", "vexo-backend"}, {"role", role}, {"iat", now}, {"exp", now + tenYears}}, secret);
}

std::optional<BackendKeys> create(const QString &path, QString *error)
{
    BackendKeys keys;
    keys.jwtSecret = randomToken(48);
    keys.anonKey = apiKey("anon", keys.jwtSecret);
    keys.serviceKey = apiKey("service_role", keys.jwtSecret);
    keys.gatewayToken = randomToken(32);
    const vexo::Json doc = {{"jwt_secret", keys.jwtSecret.toStdString()},
                            {"anon_key", keys.anonKey.toStdString()},
                            {"service_key", keys.serviceKey.toStdString()},
                            {"gateway_token", keys.gatewayToken.toStdString()}};
    QFile file(path);
    // Created with owner-only permissions before any secret is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    file.write(QByteArray::fromStdString(doc.dump(2)) + '\n');
    if (!file.flush()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        // The partial file is removed, so the next start creates it afresh instead of loading
        // incomplete keys.
        file.remove();
        return std::nullopt;
    }
    return keys;
}
} // namespace

std::optional<BackendKeys> BackendKeys::loadOrCreate(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists())
        return create(path, error);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Loading resets the permissions to owner-only; the result is not checked, so a file whose
    // mode cannot be changed still loads.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto doc = vexo::Json::parse(file.readAll().toStdString(), nullptr, false);
    // Unparsable JSON, a missing field or a non-string value all give an empty value, which the
    // check below reports as damage.
    const auto field = [&](const char *name) {
        return doc.is_object() && doc.contains(name) && doc[name].is_string()
            ? QByteArray::fromStdString(doc[name].get<std::string>()) : QByteArray();
    };
    // Aggregate initialisation follows the member order of BackendKeys: secret, anon key, service
    // key, gateway token.
    BackendKeys keys{field("jwt_secret"), field("anon_key"), field("service_key"), field("gateway_token")};
    if (keys.jwtSecret.isEmpty() || keys.anonKey.isEmpty() || keys.serviceKey.isEmpty() || keys.gatewayToken.isEmpty()) {
        *error = QStringLiteral("%1 is damaged; run `scripts/backend reset` to start afresh").arg(path);
        return std::nullopt;
    }
    return keys;
}

} // namespace vexo::backend
