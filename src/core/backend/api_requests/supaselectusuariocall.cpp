/*
 * Builds the GET for one usuarios row by id, sending the anonymous key as apikey and the user's
 * token as a bearer Authorization header. It also reads id, empresa and codusur from the answer
 * rows by JSON path.
 */
#include "backend/api_requests/supaselectusuariocall.h"

#include "app/settings.h"
#include "kit/jsonpath.h"

namespace vexo {

ApiCallOptions SupaSelectUsuarioCall::request(const Args &args)
{
    const ApiHeaders headers{
        {QStringLiteral("apikey"), AppSettings::current().backendAnonKey},
        {QStringLiteral("Authorization"), bearer(args.token)},
    };
    return {QStringLiteral("SUPA SELECT USUARIO"), ApiCallType::GET,
            backendRestUrl(QStringLiteral("usuarios?id=eq.") + urlPiece(args.id) + QStringLiteral("&select=*")),
            headers, {}, std::nullopt, std::nullopt};
}

std::optional<Json> SupaSelectUsuarioCall::id(const Json &body)
{
    return getJsonField(body, "$[:].id");
}

std::optional<Json> SupaSelectUsuarioCall::empresa(const Json &body)
{
    return getJsonField(body, "$[:].empresa");
}

std::optional<Json> SupaSelectUsuarioCall::codusur(const Json &body)
{
    return getJsonField(body, "$[:].codusur");
}

} // namespace vexo
