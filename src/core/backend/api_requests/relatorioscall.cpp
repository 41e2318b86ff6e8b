/*
 * Builds a GET to the report server's rel8050 path. parametros is appended raw after "?", and a
 * null one sends the literal text null.
 */
#include "backend/api_requests/relatorioscall.h"

#include "app/settings.h"

namespace vexo {

ApiCallOptions RelatoriosCall::request(const Args &args)
{
    const QString url = AppSettings::current().reportBaseUrl + urlPiece(args.rotaapi)
        + QStringLiteral("/rel8050?") + args.parametros.value_or(QStringLiteral("null"));
    return {QStringLiteral("Relatorios"), ApiCallType::GET, url, gatewayHeaders(), {},
            std::nullopt, std::nullopt};
}

} // namespace vexo
