/*
 * Builds the GET request that reads a user's routing row from view_hostapi by id, and pulls the
 * route out of the response body.
 */
#include "backend/api_requests/supaselectviewhostapicall.h"

#include "app/settings.h"
#include "kit/jsonpath.h"

namespace vexo {

ApiCallOptions SupaSelectViewhostapiCall::request(const Args &args)
{
    const QString anonKey = AppSettings::current().backendAnonKey;
    return {QStringLiteral("SUPA SELECT VIEWHOSTAPI"), ApiCallType::GET,
            backendRestUrl(QStringLiteral("view_hostapi?id=eq.") + urlPiece(args.id) + QStringLiteral("&select=*")),
            {{QStringLiteral("apikey"), anonKey}, {QStringLiteral("Authorization"), bearer(anonKey)}},
            {}, std::nullopt, std::nullopt};
}

std::optional<Json> SupaSelectViewhostapiCall::rota(const Json &body)
{
    // The path takes rota from every element of the top-level array the query returns.
    return getJsonField(body, "$[:].rota");
}

} // namespace vexo
