/*
 * Shared helpers that turn call arguments into address pieces, auth headers and REST addresses.
 * Keys and base addresses are read from the current settings on each call.
 */
#include "backend/api_requests/apicall.h"

#include "app/settings.h"
#include "backend/api_requests/apiparams.h"

namespace vexo {

QString urlPiece(const TextArg &text)
{
    // Absent text becomes the word null, which needs no encoding, so the result equals what
    // encoding "null" would give.
    return encodeUriComponent(text.value_or(QStringLiteral("null")));
}

QString urlPiece(IntArg number)
{
    return number ? QString::number(*number) : QStringLiteral("null");
}

QString bearer(const TextArg &token)
{
    return QStringLiteral("Bearer ") + token.value_or(QStringLiteral("null"));
}

ApiHeaders backendHeaders(const TextArg &key)
{
    return {{QStringLiteral("apikey"), AppSettings::current().backendAnonKey},
            {QStringLiteral("Authorization"), bearer(key)}};
}

ApiHeaders gatewayHeaders()
{
    return {{QStringLiteral("ngrok-skip-browser-warning"), QStringLiteral("1")},
            {QStringLiteral("Authorization"), bearer(AppSettings::current().gatewayToken)}};
}

QString backendRestUrl(const QString &path)
{
    return AppSettings::current().backendBaseUrl + QStringLiteral("/rest/v1/") + path;
}

} // namespace vexo
