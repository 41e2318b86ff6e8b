/*
 * Builds the collection webhook call: a POST to the configured webhook address with auth, key and
 * route headers and a JSON text body.
 */
#include "backend/api_requests/automacaogroup.h"

#include "app/settings.h"
#include "backend/api_requests/bodytext.h"
#include "kit/casttotype.h"

namespace vexo {

ApiCallOptions CobrancaCall::request(const Args &args)
{
    const ApiHeaders headers{
        {QStringLiteral("Authorization"), bearer(args.token)},
        {QStringLiteral("Apikey"), AppSettings::current().backendAnonKey},
        {QStringLiteral("ROTAAPI"), args.rotaapi.value_or(QStringLiteral("null"))},
    };
    const BodyText body = BodyText()
                              .bare(QStringLiteral("CODFUNC"), args.codfunc)
                              .bare(QStringLiteral("CODCLI"), args.codcli)
                              .bare(QStringLiteral("CODEMPRESA"), args.codempresa)
                              .quoted(QStringLiteral("ROTAAPI"), args.rotaapi)
                              .quoted(QStringLiteral("NUMERO"), args.numero)
                              .quoted(QStringLiteral("INSTANCENAME"), args.instancia);
    return {QStringLiteral("cobranca"), ApiCallType::POST, AppSettings::current().automationWebhookUrl,
            headers, {}, BodyType::JSON, body.toString()};
}

std::optional<QString> CobrancaCall::result(const Json &body)
{
    return castToType<QString>(getJsonField(body, "$.result"));
}

} // namespace vexo
