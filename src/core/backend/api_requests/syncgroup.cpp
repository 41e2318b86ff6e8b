/*
 * Builds the request that calls the backend's refresh function through its RPC endpoint, and warns
 * once on the log about a service key that is no longer sent.
 */
#include "backend/api_requests/syncgroup.h"

#include "app/settings.h"
#include "backend/api_requests/bodytext.h"
#include "backend/api_requests/httplog.h"

namespace vexo {

ApiCallOptions ObterJSONCall::request(const Args &args)
{
    // The headers are built from the caller's key; Content-Type is added because the body is JSON.
    ApiHeaders headers = backendHeaders(args.key);
    headers.append({QStringLiteral("Content-Type"), QStringLiteral("application/json")});
    // empresa travels under the JSON key idempresa, and codfilial never goes into the body.
    const BodyText body = BodyText()
                              .quoted(QStringLiteral("caminhoapi"), args.caminhoapi)
                              .quoted(QStringLiteral("functionproxima"), args.functionproxima)
                              .quoted(QStringLiteral("idempresa"), args.empresa)
                              .quoted(QStringLiteral("rotaapi"), args.rotaapi);
    return {QStringLiteral("ObterJSON"), ApiCallType::POST,
            backendRestUrl(QStringLiteral("rpc/http_obter_json_api_async")), headers, {},
            BodyType::JSON, body.toString()};
}

void warnIfServiceKeyConfigured()
{
    // The static flag limits the warning to one per process even if this is called again; an empty
    // service key never sets it.
    static bool warned = false;
    if (warned || AppSettings::current().backendServiceKey.isEmpty())
        return;
    warned = true;
    qCWarning(lcHttp) << "backendServiceKey is set but no longer used: backend refreshes are"
                         " sent with the anonymous key and the user's token; remove it from"
                         " the settings";
}

} // namespace vexo
