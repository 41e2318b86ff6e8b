// Loopback-only maintenance routes: a health check, and the fault switches, settings and
// request counts, guarded by the service key.

#include "core/backendcontext.h"
#include "core/identity.h"
#include "core/routemodule.h"

namespace vexo::backend {

namespace {
// Adds the maintenance routes to ctx.router; every route except /health checks the service key
// before doing anything.
const RouteModule adminModule("admin", [](BackendContext &ctx) {
    ctx.router.add("GET,HEAD", QStringLiteral("/health"), [](HttpRequest &, HttpReply &reply) {
        reply.sendJson(200, {{"status", "ok"}});
    });
    ctx.router.add("GET", QStringLiteral("/__admin/faults"), [&ctx](HttpRequest &request, HttpReply &reply) {
        if (requireServiceKey(ctx, request, reply))
            reply.sendJson(200, ctx.faults.describe());
    });
    // A single object is wrapped into a one-rule array. Faults::add checks the whole batch first,
    // so one bad rule rejects all of it; valid rules are appended to the existing ones, not
    // swapped in. Invalid JSON leaves error empty and gets the fixed message.
    ctx.router.add("POST,PUT", QStringLiteral("/__admin/faults"), [&ctx](HttpRequest &request, HttpReply &reply) {
        if (!requireServiceKey(ctx, request, reply))
            return;
        const auto body = vexo::Json::parse(request.body().toStdString(), nullptr, false);
        QString error;
        if (body.is_discarded() || !ctx.faults.add(body.is_object() ? vexo::Json::array({body}) : body, &error)) {
            reply.sendJson(400, {{"message", error.isEmpty() ? "the body is not JSON" : error.toStdString()}});
            return;
        }
        reply.sendJson(200, ctx.faults.describe());
    });
    ctx.router.add("DELETE", QStringLiteral("/__admin/faults"), [&ctx](HttpRequest &request, HttpReply &reply) {
        if (!requireServiceKey(ctx, request, reply))
            return;
        // Drops every rule, including ones with uses left.
        ctx.faults.clear();
        reply.sendEmpty(204);
    });
    ctx.router.add("GET", QStringLiteral("/__admin/requests"), [&ctx](HttpRequest &request, HttpReply &reply) {
        if (requireServiceKey(ctx, request, reply))
            reply.sendJson(200, ctx.requests.describe());
    });
    // Answers the counts and starts counting afresh in one step, so no request falls between.
    ctx.router.add("DELETE", QStringLiteral("/__admin/requests"), [&ctx](HttpRequest &request, HttpReply &reply) {
        if (!requireServiceKey(ctx, request, reply))
            return;
        reply.sendJson(200, ctx.requests.describe());
        ctx.requests.reset();
    });
    // Each setting changes only when present with the right type and in range; anything else is
    // ignored without an error, and the reply echoes all four current values. Changes land in
    // ctx.config and so apply to later requests.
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
        // Must be a JSON integer above 0: 0 is ignored, and 3600.0 is ignored too because it is
        // not integer-typed.
        if (body.contains("accessTokenSeconds") && body["accessTokenSeconds"].is_number_integer()
            && body["accessTokenSeconds"].get<qint64>() > 0)
            ctx.config.accessTokenSeconds = body["accessTokenSeconds"].get<qint64>();
        if (body.contains("refreshReuseSeconds") && body["refreshReuseSeconds"].is_number_integer()
            && body["refreshReuseSeconds"].get<qint64>() >= 0)
            ctx.config.refreshReuseSeconds = body["refreshReuseSeconds"].get<qint64>();
        if (body.contains("legacySingularWording") && body["legacySingularWording"].is_boolean())
            ctx.config.legacySingularWording = body["legacySingularWording"].get<bool>();
        reply.sendJson(200, {{"autoConfirm", ctx.config.autoConfirm},
                             {"accessTokenSeconds", ctx.config.accessTokenSeconds},
                             {"refreshReuseSeconds", ctx.config.refreshReuseSeconds},
                             {"legacySingularWording", ctx.config.legacySingularWording}});
    });
});
} // namespace

} // namespace vexo::backend
