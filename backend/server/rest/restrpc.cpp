// /rest/v1/rpc/<function>: calls a function of the exposed schema with named arguments
// (JSON body for POST, query parameters for GET), as the caller's role.

#include "core/routemodule.h"
#include "rest/restcommon.h"
#include "rest/restsql.h"

namespace vexo::backend {

namespace {

/// The text form PostgreSQL parses for an argument; null for JSON null.
PgParam argumentText(const vexo::Json &value)
{
    // JSON null becomes an SQL NULL parameter, not the text "null".
    if (value.is_null())
        return std::nullopt;
    // Strings pass their content without JSON quotes, so "abc" arrives as abc. Numbers, booleans,
    // arrays and objects pass as their JSON text, for example 42 as 42 and {"a":1} as {"a":1}, and
    // the cast in the call then reads that text as the argument's type.
    if (value.is_string())
        return QByteArray::fromStdString(value.get<std::string>());
    return QByteArray::fromStdString(value.dump());
}

void callFunction(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    // If either check fails, the request ends here and this function sends nothing more.
    const auto who = restIdentity(ctx, request, reply);
    if (!who || !checkRestProfile(request, reply))
        return;
    vexo::Json args = vexo::Json::object();
    if (request.method() == "POST") {
        // An empty or whitespace-only POST body means a call with no arguments. A parse failure or
        // any non-object JSON, such as an array, is rejected with PGRST102.
        const QByteArray text = request.body().trimmed();
        args = text.isEmpty() ? vexo::Json::object() : vexo::Json::parse(text.toStdString(), nullptr, false);
        if (!args.is_object())
            return sendRestError(reply, {400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json"), {}, {}});
    } else {
        // For GET, every query parameter except apikey becomes a string argument; the cast in the
        // call gives it its type.
        for (const auto &[key, value] : request.queryItems()) {
            if (key != QLatin1String("apikey"))
                args[key.toStdString()] = value.toStdString();
        }
    }
    QStringList names;
    for (const auto &[key, value] : args.items())
        names.append(QString::fromStdString(key));
    const QString name = request.arg(QStringLiteral("function"));
    // The function is looked up by its name together with the set of argument names the caller
    // sent.
    const auto function = findFunction(ctx.db.admin(), name, names);
    if (!function) {
        return sendRestError(reply, {404, QStringLiteral("PGRST202"),
                                     QStringLiteral("Could not find the function public.%1(%2) in the schema cache").arg(name, names.join(QStringLiteral(", "))),
                                     QStringLiteral("Searched for the function public.%1 with parameters %2 or with a single unnamed json/jsonb parameter, but no matches were found in the schema cache.")
                                         .arg(name, names.join(QStringLiteral(", "))),
                                     {}});
    }
    // Argument names and types come from the catalogue entry, values are parameters.
    QByteArray call = function->qualifiedName() + '(';
    PgParams params;
    // This walks the catalogue's arguments, not the request keys, so placeholders follow the
    // declared order, omitted arguments are left out of the call, and request keys the entry does
    // not list are dropped. For example, {b:2, a:"x"} against (a text, b int) gives ("a" =>
    // $1::text, "b" => $2::int) with params ["x","2"].
    for (const RestFunctionArg &arg : function->args) {
        if (!args.contains(arg.name.toStdString()))
            continue;
        params.append(argumentText(args[arg.name.toStdString()]));
        // The placeholder number comes from params.size() after the append, so the first passed
        // argument is $1 and only it has no leading comma.
        call += (params.size() > 1 ? ", " : "") + quoteIdent(arg.name.toUtf8()) + " => $" + QByteArray::number(params.size())
            + "::" + arg.type;
    }
    call += ')';
    QByteArray statement;
    // A set-returning call is aggregated to one JSON array, and coalesce turns the NULL that
    // json_agg gives for zero rows into '[]'.
    if (function->returnsVoid)
        statement = "SELECT " + call;
    else if (function->returnsSet)
        statement = "SELECT coalesce(json_agg(vexo_out), '[]')::text FROM " + call + " AS vexo_out";
    else
        statement = "SELECT to_json(" + call + ")::text";

    ApiTransaction tx(ctx.db, *who);
    if (!tx.started())
        return sendRestError(reply, restErrorFrom(tx.error(), who->hasUserToken()));
    const auto result = tx.exec(statement, params);
    if (!result.ok())
        return sendRestError(reply, restErrorFrom(result.error(), who->hasUserToken()));
    const auto committed = tx.commit();
    if (!committed.ok())
        return sendRestError(reply, restErrorFrom(committed.error(), who->hasUserToken()));
    if (function->returnsVoid) {
        reply.sendEmpty(204);
        return;
    }
    // A NULL result, such as a scalar function returning NULL, is sent as the JSON literal null.
    const QByteArray body = result.isNull(0, 0) ? QByteArray("null") : result.value(0, 0);
    reply.send(200, {{"Content-Type", "application/json; charset=utf-8"}}, body);
}

// The handler captures ctx by reference, so the context must outlive the router.
const RouteModule restRpcModule("rest-rpc", [](BackendContext &ctx) {
    ctx.router.add("GET,POST", QStringLiteral("/rest/v1/rpc/{function}"),
                   [&ctx](HttpRequest &rq, HttpReply &rp) { callFunction(ctx, rq, rp); });
});

} // namespace

} // namespace vexo::backend
