// The automation webhook: queues a WhatsApp collection message for a whole customer on
// behalf of a signed-in user. The Bearer token must be a user's access token of this
// backend and the Apikey one of its project keys; the company must be the user's own.

#include "core/backendcontext.h"
#include "core/identity.h"
#include "core/routemodule.h"
#include "erp/erpsupport.h"

namespace vexo::backend::erp {

namespace {

void serveCollection(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    const IdentityResult identity = identityFromToken(ctx, request.bearerToken());
    const std::string user = identity.ok() ? identity.who.claims.value("sub", std::string()) : std::string();
    if (!identity.ok() || !identity.who.hasUserToken() || user.empty()) {
        reply.sendJson(401, {{"message", "token de usuário ausente ou inválido"}});
        return;
    }
    if (!isProjectKey(ctx, request.header("apikey"))) {
        reply.sendJson(401, {{"message", "Apikey ausente ou inválida"}});
        return;
    }
    const auto body = vexo::Json::parse(request.body().constData(), request.body().constData() + request.body().size(),
                                        nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        reply.sendJson(400, {{"message", "o corpo deve ser um objeto JSON"}});
        return;
    }
    const PgResult result = ctx.db.admin().exec("select automacao.enfileirar_cobranca($1::uuid, $2::jsonb, $3)",
                                                {QByteArray::fromStdString(user), request.body(),
                                                 request.header("rotaapi")});
    if (!result.ok()) {
        replyWithDbError(reply, result.error());
        return;
    }
    reply.sendJson(200, {{"result", result.scalar().toStdString()}});
}

const RouteModule webhookModule("erp-webhook", [](BackendContext &ctx) {
    ctx.router.add("POST", QStringLiteral("/webhook/cobranca"),
                   [&ctx](HttpRequest &request, HttpReply &reply) { serveCollection(ctx, request, reply); });
});

} // namespace

} // namespace vexo::backend::erp
