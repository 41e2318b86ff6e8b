#include "actions/sendwhatsappmessage.h"

#include "app/settings.h"
#include "platform/platformservices.h"

#include <QPointer>
#include <QUrl>

namespace vexo {

// The phone is encoded too: a digits-only number is unchanged, and a stored value with
// "&" or "?" in it cannot add parameters to the link.
QString whatsAppAppLink(const QString &phone, const QString &message)
{
    return QStringLiteral("whatsapp://send?phone=") + encodeUriComponent(phone)
         + QStringLiteral("&text=") + encodeUriComponent(message);
}

QString whatsAppWebLink(const QString &phone, const QString &message)
{
    return AppSettings::current().whatsappLinkBaseUrl + encodeUriComponent(phone)
         + QStringLiteral("?text=") + encodeUriComponent(message);
}

void sendWhatsAppMessage(const QString &phone, const QString &message, QObject *context,
                         std::function<void(WhatsAppHandOff)> done)
{
    // The hand-off goes on even if the calling page closes meanwhile (the user asked for
    // it); only the report to the caller is dropped.
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    auto report = [guard, hasContext, done = std::move(done)](WhatsAppHandOff way) {
        if ((guard || !hasContext) && done)
            done(way);
    };

    PlatformServices &platform = PlatformServices::instance();
    const QString appLink = whatsAppAppLink(phone, message);
    const QString webLink = whatsAppWebLink(phone, message);

    platform.urlLauncher().canLaunch(appLink, &platform, [=, &platform](bool canOpenApp) {
        if (canOpenApp) {
            platform.urlLauncher().launch(appLink, &platform,
                                          [report](bool) { report(WhatsAppHandOff::AppLink); });
            return;
        }
        platform.urlLauncher().canLaunch(webLink, &platform, [=, &platform](bool canOpenWeb) {
            if (canOpenWeb) {
                platform.urlLauncher().launch(webLink, &platform,
                                              [report](bool) { report(WhatsAppHandOff::WebLink); });
                return;
            }
            platform.textShare().shareText(message, &platform, [report](ShareOutcome outcome) {
                switch (outcome) {
                case ShareOutcome::Shared:
                    report(WhatsAppHandOff::Shared);
                    break;
                case ShareOutcome::CopiedToClipboard:
                    report(WhatsAppHandOff::CopiedToClipboard);
                    break;
                case ShareOutcome::Failed:
                    report(WhatsAppHandOff::NotHandedOff);
                    break;
                }
            });
        });
    });
}

} // namespace vexo
