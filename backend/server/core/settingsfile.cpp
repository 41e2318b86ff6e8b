/*
 * Renders the app's settings as KEY=value lines from the base URL and the keys, and writes them to
 * a file only its owner can read and write.
 */
#include "core/settingsfile.h"

#include <QFile>

namespace vexo::backend {

QByteArray appSettingsLines(const BackendContext &ctx)
{
    // The gateway, report and webhook addresses are this base with a fixed suffix appended
    // unchanged.
    const QByteArray base = ctx.baseUrl.toUtf8();
    const QList<QPair<QByteArray, QByteArray>> lines = {
        {"VEXO_BACKEND_BASE_URL", base},
        {"VEXO_BACKEND_ANON_KEY", ctx.keys.anonKey},
        {"VEXO_BACKEND_SERVICE_KEY", ctx.keys.serviceKey},
        {"VEXO_GATEWAY_BASE_URL", base + "/gateway/"},
        {"VEXO_REPORT_BASE_URL", base + "/rel/"},
        {"VEXO_AUTOMATION_WEBHOOK_URL", base + "/webhook/cobranca"},
        {"VEXO_GATEWAY_TOKEN", ctx.keys.gatewayToken},
        // WhatsApp's public click-to-chat address; this server does not stand in for it.
        {"VEXO_WHATSAPP_LINK_BASE_URL", "https://wa.me/"},
    };
    QByteArray out;
    // Values are written as they are, without quoting or escaping, one line per entry in list
    // order.
    for (const auto &[key, value] : lines)
        out += key + '=' + value + '\n';
    return out;
}

bool writeAppSettings(const BackendContext &ctx, const QString &path, QString *error)
{
    // The old file is removed first, because NewOnly refuses an existing file and only a newly
    // created file gets the owner-only permissions.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(appSettingsLines(ctx)) < 0 || !file.flush()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace vexo::backend
