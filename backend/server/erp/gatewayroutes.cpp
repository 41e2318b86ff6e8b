// The ERP gateway: one route segment per company under /gateway/. Data sets and the two
// analysis lists are read with GET api/<rota>/<name>; the collection history is written
// with POST sync/<rota>/<operation>. Every request needs the gateway token.

#include "core/backendcontext.h"
#include "core/routemodule.h"
#include "erp/erpsupport.h"

namespace vexo::backend::erp {

namespace {

void serveList(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    // Checks run in a fixed order: token (401), then route (404), then list name. Each failing
    // check has already answered the request.
    if (!requireGatewayToken(ctx, request, reply))
        return;
    const QString rota = request.arg(QStringLiteral("rota"));
    const auto company = companyOfRoute(ctx, rota);
    if (!company) {
        replyUnknownRoute(reply, rota);
        return;
    }
    const QString name = request.arg(QStringLiteral("lista"));
    const QByteArray companyText = QByteArray::number(*company);
    PgResult result;
    // Two lists have their own database functions; the punctuality list also passes the CODCLI
    // query value as its second parameter.
    if (name == QLatin1String("FINANCEIROListaClientePontualidade")) {
        result = ctx.db.admin().exec("select erp.pontualidade($1, $2)",
                                     {companyText, request.queryValue(QStringLiteral("CODCLI")).toUtf8()});
    } else if (name == QLatin1String("FINANCEIROListaCobrancaporusuario")) {
        result = ctx.db.admin().exec("select erp.cobrancas_por_usuario($1)", {companyText});
    } else {
        // Any other name is looked up as a data set by conjunto_json.
        result = ctx.db.admin().exec("select erp.conjunto_json($1, $2)", {companyText, name.toUtf8()});
    }
    if (!result.ok())
        replyWithDbError(reply, result.error());
    else if (result.scalar().isNull())
        reply.sendJson(404, {{"message", "lista desconhecida: " + name.toStdString()}});
    else
        replyJsonText(reply, result.scalar());
}

void serveInsert(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    if (!requireGatewayToken(ctx, request, reply))
        return;
    const QString rota = request.arg(QStringLiteral("rota"));
    const auto company = companyOfRoute(ctx, rota);
    if (!company) {
        replyUnknownRoute(reply, rota);
        return;
    }
    const QString operation = request.arg(QStringLiteral("operacao"));
    QByteArray sql;
    // Only these two operations map to a statement. Any other name leaves sql empty and is
    // answered 404 before the body is read.
    if (operation == QLatin1String("FINANCEIROINSERTpchistcob"))
        sql = "select erp.inserir_pchistcob($1, $2::jsonb)";
    else if (operation == QLatin1String("FINANCEIROINSERTpchistcobi"))
        sql = "select erp.inserir_pchistcobi($1, $2::jsonb)";
    if (sql.isEmpty()) {
        reply.sendJson(404, {{"message", "operação desconhecida: " + operation.toStdString()}});
        return;
    }
    // The body is parsed without exceptions, only to reject malformed or non-object bodies with
    // 400. The raw body, not the parsed value, is what goes to the database as jsonb.
    const auto body = vexo::Json::parse(request.body().constData(), request.body().constData() + request.body().size(),
                                        nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        reply.sendJson(400, {{"message", "o corpo deve ser um objeto JSON"}});
        return;
    }
    // The company id comes from the route lookup and is passed alongside the body; the function's
    // JSON result is returned unchanged.
    const PgResult result = ctx.db.admin().exec(sql, {QByteArray::number(*company), request.body()});
    if (!result.ok())
        replyWithDbError(reply, result.error());
    else
        replyJsonText(reply, result.scalar());
}

// Registers both handlers. ctx is captured by reference, so the context must outlive the router.
const RouteModule gatewayModule("erp-gateway", [](BackendContext &ctx) {
    ctx.router.add("GET", QStringLiteral("/gateway/api/{rota}/{lista}"),
                   [&ctx](HttpRequest &request, HttpReply &reply) { serveList(ctx, request, reply); });
    ctx.router.add("POST", QStringLiteral("/gateway/sync/{rota}/{operacao}"),
                   [&ctx](HttpRequest &request, HttpReply &reply) { serveInsert(ctx, request, reply); });
});

} // namespace

} // namespace vexo::backend::erp
