/*
 * Builds AppSettings by walking a table of string fields. Each field takes its value from the INI
 * file, and an environment variable replaces it when set. Each is then checked for presence and,
 * for addresses, for a scheme and a host. Every problem becomes a line in problems instead of an
 * error, and current() caches one loaded instance for the whole process.
 */
#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

namespace vexo {
namespace {

struct Field
{
    const char *key;
    const char *env;
    // The AppSettings member the value is written into, so one loop serves every field.
    QString AppSettings::*member;
    bool required;
    bool isUrl;
};

const Field kFields[] = {
    {"backendBaseUrl", "VEXO_BACKEND_BASE_URL", &AppSettings::backendBaseUrl, true, true},
    {"backendAnonKey", "VEXO_BACKEND_ANON_KEY", &AppSettings::backendAnonKey, true, false},
    {"backendServiceKey", "VEXO_BACKEND_SERVICE_KEY", &AppSettings::backendServiceKey, false, false},
    {"gatewayBaseUrl", "VEXO_GATEWAY_BASE_URL", &AppSettings::gatewayBaseUrl, true, true},
    {"reportBaseUrl", "VEXO_REPORT_BASE_URL", &AppSettings::reportBaseUrl, true, true},
    {"automationWebhookUrl", "VEXO_AUTOMATION_WEBHOOK_URL", &AppSettings::automationWebhookUrl, true, true},
    {"gatewayToken", "VEXO_GATEWAY_TOKEN", &AppSettings::gatewayToken, true, false},
    {"whatsappLinkBaseUrl", "VEXO_WHATSAPP_LINK_BASE_URL", &AppSettings::whatsappLinkBaseUrl, true, true},
    {"messageCompanyName", "VEXO_MESSAGE_COMPANY_NAME", &AppSettings::messageCompanyName, false, false},
    {"messageCompanyCnpj", "VEXO_MESSAGE_COMPANY_CNPJ", &AppSettings::messageCompanyCnpj, false, false},
};

std::optional<AppSettings> &currentSlot()
{
    static std::optional<AppSettings> slot;
    return slot;
}

} // namespace

QString AppSettings::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("vexo-vivor/settings.ini"));
}

AppSettings AppSettings::load(const QString &filePath)
{
    AppSettings s;
    const QString path = filePath.isEmpty() ? defaultFilePath() : filePath;
    const bool haveFile = QFile::exists(path);
    QSettings file(path, QSettings::IniFormat);
    // A missing file is not reported; only an existing file that QSettings fails to read is.
    if (haveFile && file.status() != QSettings::NoError)
        s.problems << QStringLiteral("%1: the settings file could not be read").arg(path);

    for (const Field &f : kFields) {
        QString value = haveFile ? file.value(QLatin1String(f.key)).toString().trimmed() : QString();
        if (qEnvironmentVariableIsSet(f.env))
            value = qEnvironmentVariable(f.env).trimmed();
        // When both sources give an empty value, the member keeps its default, so the two message
        // texts keep their built-in values.
        if (!value.isEmpty())
            s.*f.member = value;
        const QString &effective = s.*f.member;
        // The check uses the effective value after defaults; an empty required field reports one
        // line and skips the address check.
        if (f.required && effective.isEmpty()) {
            s.problems << QStringLiteral("%1 is not set (settings file %2 or environment variable %3)")
                              .arg(QLatin1String(f.key), path, QLatin1String(f.env));
        } else if (f.isUrl && !effective.isEmpty()) {
            const QUrl url(effective, QUrl::StrictMode);
            // For example "host/path" parses without error but has an empty scheme and host, so it
            // is reported.
            if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
                s.problems << QStringLiteral("%1 is not a valid address: %2")
                                  .arg(QLatin1String(f.key), effective);
        }
    }

    QString timeout = haveFile ? file.value(QStringLiteral("httpInactivityTimeoutMs")).toString() : QString();
    if (qEnvironmentVariableIsSet("VEXO_HTTP_TIMEOUT_MS"))
        timeout = qEnvironmentVariable("VEXO_HTTP_TIMEOUT_MS");
    // A non-number, or a value of zero or less, keeps 60000 and adds a problem; "abc" and "-5"
    // both take that path.
    if (!timeout.trimmed().isEmpty()) {
        bool ok = false;
        const int ms = timeout.trimmed().toInt(&ok);
        if (ok && ms > 0)
            s.httpInactivityTimeoutMs = ms;
        else
            s.problems << QStringLiteral("httpInactivityTimeoutMs is not a positive number: %1").arg(timeout);
    }
    return s;
}

const AppSettings &AppSettings::current()
{
    auto &slot = currentSlot();
    // Loaded lazily; calling setCurrent() before the first current() means the file is never read.
    if (!slot)
        slot = load();
    return *slot;
}

void AppSettings::setCurrent(const AppSettings &settings)
{
    currentSlot() = settings;
}

} // namespace vexo
