// Loopback-only maintenance routes: a health check and the fault switches, the latter
// guarded by the service key.

#include "core/backendcontext.h"
#include "core/routemodule.h"

namespace vexo::backend {

namespace {
bool requireServiceKey(const BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    const QByteArray key = request.bearerToken().isEmpty() ? request.apiKey() : request.bearerToken();
    if (!request.remoteAddress().isLoopback() || key.isEmpty() || key != ctx.keys.serviceKey) {
        reply.sendJson(403, {{"message", "the service key is required"}});
        return false;
    }
    return true;
}

const RouteModule adminModule("admin", [](BackendContext &ctx) {
    ctx.router.add("GET,HEAD", QStringLiteral("/health"), [](HttpRequest &, HttpReply &reply) {
        reply.sendJson(200, {{"status", "ok"}});
    });
    ctx.router.add("GET", QStringLiteral("/__admin/faults"), [&ctx](HttpRequest &request, HttpReply &reply) {
        if (requireServiceKey(ctx, request, reply))
            reply.sendJson(200, ctx.faults.describe());
    });
    ctx.router.add("POST,PUT", QStringLiteral("/__admin/faults"), [&ctx](HttpRequest &request, HttpReply &reply) {
        if (!requireServiceKey(ctx, request, reply))
            return;
        const auto body = vexo::Json::parse(request.body().toStdString(), nullptr, false);
        QString error;
        if (body.is_discarded() || !ctx.faults.set(body.is_object() ? vexo::Json::array({body}) : body, &error)) {
            reply.sendJson(400, {{"message", error.isEmpty() ? "the body is not JSON" : error.toStdString()}});
            return;
        }
        reply.sendJson(200, ctx.faults.describe());
    });
    ctx.router.add("DELETE", QStringLiteral("/__admin/faults"), [&ctx](HttpRequest &request, HttpReply &reply) {
        if (!requireServiceKey(ctx, request, reply))
            return;
        ctx.faults.clear();
        reply.sendEmpty(204);
    });
    ctx.router.add("POST", QStringLiteral("/__admin/config"), [&ctx](HttpRequest &request, HttpReply &reply) {
        if (!requireServiceKey(ctx, request, reply))
            return;
        const auto body = vexo::Json::parse(request.body().toStdString(), nullptr, false);
        if (!body.is_object()) {
            reply.sendJson(400, {{"message", "expected a JSON object"}});
            return;
        }
        if (body.contains("autoConfirm") && body["autoConfirm"].is_boolean())
            ctx.config.autoConfirm = body["autoConfirm"].get<bool>();
        if (body.contains("accessTokenSeconds") && body["accessTokenSeconds"].is_number_integer()
            && body["accessTokenSeconds"].get<qint64>() > 0)
            ctx.config.accessTokenSeconds = body["accessTokenSeconds"].get<qint64>();
        if (body.contains("legacySingularWording") && body["legacySingularWording"].is_boolean())
            ctx.config.legacySingularWording = body["legacySingularWording"].get<bool>();
        reply.sendJson(200, {{"autoConfirm", ctx.config.autoConfirm},
                             {"accessTokenSeconds", ctx.config.accessTokenSeconds},
                             {"legacySingularWording", ctx.config.legacySingularWording}});
    });
});
} // namespace

} // namespace vexo::backend
