#pragma once
// Endpoints, keys and tunables the app needs at run time. None is built into the binary:
// they come from the settings file in the user's config folder
// (<config>/vexo-vivor/settings.ini, section-less `key=value` lines) and each can be
// overridden by an environment variable (VEXO_BACKEND_BASE_URL, ...).

#include <QString>
#include <QStringList>

namespace vexo {

struct AppSettings
{
    // The eight endpoint and key settings.
    QString backendBaseUrl;      // VEXO_BACKEND_BASE_URL
    QString backendAnonKey;      // VEXO_BACKEND_ANON_KEY
    QString backendServiceKey;   // VEXO_BACKEND_SERVICE_KEY (accepted, never sent)
    QString gatewayBaseUrl;      // VEXO_GATEWAY_BASE_URL, ends in "/"
    QString reportBaseUrl;       // VEXO_REPORT_BASE_URL, ends in "/rel/"
    QString automationWebhookUrl;// VEXO_AUTOMATION_WEBHOOK_URL
    QString gatewayToken;        // VEXO_GATEWAY_TOKEN
    QString whatsappLinkBaseUrl; // VEXO_WHATSAPP_LINK_BASE_URL

    // Texts that replace "[empresa]" and "[cnpjempresa]" in collection messages.
    QString messageCompanyName = QStringLiteral("NORTAVI APPs"); // VEXO_MESSAGE_COMPANY_NAME
    QString messageCompanyCnpj = QStringLiteral("55123987500145"); // VEXO_MESSAGE_COMPANY_CNPJ

    // Inactivity timeout of HTTP requests; a dead connection ends as status -1.
    int httpInactivityTimeoutMs = 60000; // VEXO_HTTP_TIMEOUT_MS

    // One line per missing or malformed required value; empty when usable.
    QStringList problems;
    bool isUsable() const { return problems.isEmpty(); }

    // Reads the settings file (or `filePath` when given) and the environment.
    static AppSettings load(const QString &filePath = QString());
    // Where load() looks by default.
    static QString defaultFilePath();

    // The process-wide settings, loaded on first use; tests may replace them.
    static const AppSettings &current();
    static void setCurrent(const AppSettings &settings);
};

} // namespace vexo
