#pragma once
// Hands a finished collection message to WhatsApp for one phone number: through the
// WhatsApp application's link when the desktop can open it, else through WhatsApp's
// click-to-chat web link (the settings' whatsappLinkBaseUrl), else through the text share
// (on this desktop: the clipboard). Nothing is sent from here; the user sends it in
// WhatsApp. The platform's answers are awaited one after the other; an opening that fails
// is not followed by the next way.

#include "backend/api_requests/apiparams.h" // encodeUriComponent, shared with the call layer

#include <QObject>
#include <QString>

#include <functional>

namespace vexo {

enum class WhatsAppHandOff {
    AppLink,           // the WhatsApp application's link was opened (or tried)
    WebLink,           // the click-to-chat web link was opened (or tried)
    Shared,            // the text went to the share sheet
    CopiedToClipboard, // no share sheet: the text is on the clipboard
    NotHandedOff,      // no way was available
};


// "whatsapp://send?phone=<phone>&text=<message>" and
// "<whatsappLinkBaseUrl><phone>?text=<message>", both parts URI-component encoded.
QString whatsAppAppLink(const QString &phone, const QString &message);
QString whatsAppWebLink(const QString &phone, const QString &message);

// Uses PlatformServices. `done` gets the way taken once it has been started, unless
// `context` is gone by then.
void sendWhatsAppMessage(const QString &phone, const QString &message, QObject *context = nullptr,
                         std::function<void(WhatsAppHandOff)> done = {});

} // namespace vexo
