#pragma once
// The server's secrets: the JWT signing secret, the anon and service keys (JWTs signed
// with it) and the gateway token. Generated on first start and kept in a file readable
// only by its owner inside the data folder; never logged.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vexo::backend {

struct BackendKeys {
    QByteArray jwtSecret;
    QByteArray anonKey;
    QByteArray serviceKey;
    QByteArray gatewayToken;

    /// Reads `path`, or creates it (mode 0600) with fresh random keys when absent.
    static std::optional<BackendKeys> loadOrCreate(const QString &path, QString *error);
};

} // namespace vexo::backend
