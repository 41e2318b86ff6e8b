/*
 * Builds the POST request that writes a user's usuarios row, sending id, codusur and empresa as a
 * JSON body.
 */
#include "backend/api_requests/supaupsertusuariocall.h"

#include "app/settings.h"
#include "backend/api_requests/bodytext.h"

namespace vexo {

ApiCallOptions SupaUpsertUsuarioCall::request(const Args &args)
{
    const QString anonKey = AppSettings::current().backendAnonKey;
    // The Prefer header asks the backend to merge into an existing row with the same key instead
    // of rejecting the duplicate, which turns the POST into an upsert.
    const ApiHeaders headers{
        {QStringLiteral("apikey"), anonKey},
        {QStringLiteral("Authorization"), bearer(anonKey)},
        {QStringLiteral("Content-Type"), QStringLiteral("application/json")},
        {QStringLiteral("Prefer"), QStringLiteral("resolution=merge-duplicates")},
    };
    const BodyText body = BodyText()
                              .quoted(QStringLiteral("id"), args.id)
                              .quoted(QStringLiteral("codusur"), args.codusur)
                              .quoted(QStringLiteral("empresa"), args.empresa);
    return {QStringLiteral("SUPA UPSERT USUARIO"), ApiCallType::POST,
            backendRestUrl(QStringLiteral("usuarios")), headers, {}, BodyType::JSON, body.toString()};
}

} // namespace vexo
