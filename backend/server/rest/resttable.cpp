// /rest/v1/<table>: read, insert/upsert, update and delete, each in one transaction run
// as the caller's role.

#include "core/routemodule.h"
#include "rest/restcommon.h"
#include "rest/restsql.h"

namespace vexo::backend {

namespace {

// Everything prepare() gathers for one table request; the relation and query are moved in, so each
// handler owns its copy.
struct TableRequest {
    RequestIdentity who;
    RestRelation relation;
    RestQuery query;
    RestPrefer prefer;
    bool singular = false;
};

/// The parts every table request needs, or an error already sent.
std::optional<TableRequest> prepare(BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    // The checks run in order: identity and profile, then the table lookup (404 PGRST205), then
    // query parsing (400 PGRST100 with the parser's message and details). Every failure has
    // already answered, so callers only return.
    const auto who = restIdentity(ctx, request, reply);
    if (!who || !checkRestProfile(request, reply))
        return std::nullopt;
    const QString table = request.arg(QStringLiteral("table"));
    // The relation is looked up on the admin connection, not under the caller's role.
    auto relation = findRelation(ctx.db.admin(), table);
    if (!relation) {
        sendRestError(reply, {404, QStringLiteral("PGRST205"),
                              QStringLiteral("Could not find the table 'public.%1' in the schema cache").arg(table), {}, {}});
        return std::nullopt;
    }
    RestParseError parseError;
    auto query = parseRestQuery(request, &parseError);
    if (!query) {
        sendRestError(reply, {400, QStringLiteral("PGRST100"), parseError.message, parseError.details, {}});
        return std::nullopt;
    }
    return TableRequest{*who, std::move(*relation), std::move(*query), parseRestPrefer(request), wantsSingular(request)};
}

void sendDbError(HttpReply &reply, const TableRequest &t, const PgError &error)
{
    sendRestError(reply, restErrorFrom(error, t.who.hasUserToken()));
}

void readRows(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    auto t = prepare(ctx, request, reply);
    if (!t)
        return;
    RestSqlBuilder sql(t->relation);
    RestError error;
    PgParams params;
    const auto projection = sql.projection(t->query.select, &error);
    // Each step runs only if the previous one succeeded, and the first failure leaves its error in
    // `error`, so testing `order` alone covers all three.
    const auto where = projection ? sql.where(t->query.filters, params, &error) : std::nullopt;
    const auto order = where ? sql.orderBy(t->query.order, &error) : std::nullopt;
    if (!order)
        return sendRestError(reply, error);
    // The inner SELECT takes all columns, and aggregate applies the projection. LIMIT and OFFSET
    // are formatted numbers, not parameters, and an offset of 0 is left out.
    QByteArray rowsSql = "SELECT * FROM " + t->relation.qualifiedName() + " AS " + kTargetAlias + *where + *order;
    if (t->query.limit)
        rowsSql += " LIMIT " + QByteArray::number(*t->query.limit);
    if (t->query.offset > 0)
        rowsSql += " OFFSET " + QByteArray::number(t->query.offset);

    ApiTransaction tx(ctx.db, t->who);
    if (!tx.started())
        return sendDbError(reply, *t, tx.error());
    const auto rows = tx.exec(RestSqlBuilder::aggregate(rowsSql, *projection), params);
    if (!rows.ok())
        return sendDbError(reply, *t, rows.error());
    // Column 1 of the aggregate is the number of rows on this page.
    const qint64 count = rows.value(0, 1).toLongLong();
    std::optional<qint64> total;
    // The exact total reuses the same WHERE text and parameters without LIMIT or OFFSET, in the
    // same transaction.
    if (t->prefer.countExact) {
        const auto counted = tx.exec("SELECT count(*) FROM " + t->relation.qualifiedName() + " AS " + kTargetAlias + *where, params);
        if (!counted.ok())
            return sendDbError(reply, *t, counted.error());
        total = counted.scalar().toLongLong();
    }
    tx.commit();
    // A read writes nothing, so the singular check can follow the commit.
    if (t->singular && count != 1)
        return sendRestError(reply, singularError(ctx, count));
    // A response is partial only when a total is known. For example, offset 10 with 5 rows of 30
    // gives 15 < 30 and 206; without count=exact the status is always 200.
    const bool partial = total && t->query.offset + count < *total;
    const HttpHeaders headers = {{"Content-Range", contentRange(t->query.offset, count, total)}};
    // HEAD still runs the query and gets the same status and Content-Range, but no body.
    if (request.method() == "HEAD") {
        reply.sendEmpty(partial ? 206 : 200, headers);
        return;
    }
    sendRows(reply, partial ? 206 : 200, rows.value(0, 0), t->singular, headers);
}

/// Finishes a write: the singular check (which undoes the write), commit, and the answer.
void finishWrite(BackendContext &ctx, HttpReply &reply, const TableRequest &t, ApiTransaction &tx,
                 const vexo::Json &rows, int status, HttpHeaders headers)
{
    const bool representation = t.prefer.returning == RestPrefer::Return::Representation;
    // The singular check applies only when the rows are returned; with Prefer return=minimal, any
    // row count is accepted.
    if (representation && t.singular && rows.size() != 1)
        return sendRestError(reply, singularError(ctx, qint64(rows.size())));
    const auto committed = tx.commit();
    if (!committed.ok())
        return sendDbError(reply, t, committed.error());
    // The range always starts at 0 and spans the rows written.
    headers.push_back({"Content-Range", contentRange(0, qint64(rows.size()), std::nullopt)});
    // Without a representation, a 200 becomes 204, while 201 stays 201.
    if (representation)
        sendRows(reply, status, QByteArray::fromStdString(rows.dump()), t.singular, headers);
    else
        reply.sendEmpty(status == 200 ? 204 : status, headers);
}

/// Runs one UPDATE or DELETE (already wrapped to answer its rows) and finishes the write.
void runWrite(BackendContext &ctx, HttpReply &reply, const TableRequest &t, const QByteArray &sql,
              const PgParams &params)
{
    ApiTransaction tx(ctx.db, t.who);
    if (!tx.started())
        return sendDbError(reply, t, tx.error());
    const auto result = tx.exec(sql, params);
    if (!result.ok())
        return sendDbError(reply, t, result.error());
    // Column 0 of the aggregated statement holds the JSON array text; updates and deletes start
    // from status 200.
    finishWrite(ctx, reply, t, tx, vexo::Json::parse(result.value(0, 0).toStdString()), 200, {});
}

void insertRows(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    auto t = prepare(ctx, request, reply);
    if (!t)
        return;
    // A single object is treated as a one-row array. A parse failure, a non-array, or any
    // non-object element gives PGRST102, while an empty array passes and inserts nothing.
    auto body = vexo::Json::parse(request.body().toStdString(), nullptr, false);
    if (body.is_object())
        body = vexo::Json::array({body});
    if (!body.is_array() || std::any_of(body.begin(), body.end(), [](const vexo::Json &row) { return !row.is_object(); }))
        return sendRestError(reply, {400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json"), {}, {}});

    RestSqlBuilder sql(t->relation);
    RestError error;
    const auto projection = sql.projection(t->query.select, &error);
    if (!projection)
        return sendRestError(reply, error);
    // Only the Prefer resolution makes an upsert. Conflict columns are resolved even for plain
    // inserts, so an unknown on_conflict name fails then too.
    const bool upsert = t->prefer.resolution != RestPrefer::Resolution::None;
    const QStringList conflictNames = t->query.onConflict.isEmpty() ? t->relation.primaryKey : t->query.onConflict;
    const auto conflict = sql.columns(conflictNames, &error);
    if (!conflict)
        return sendRestError(reply, error);
    if (upsert && conflict->isEmpty())
        return sendRestError(reply, {400, QStringLiteral("PGRST100"), QStringLiteral("an upsert needs on_conflict or a primary key"), {}, {}});
    QByteArray conflictList;
    for (const RestColumn *c : *conflict)
        conflictList += (conflictList.isEmpty() ? "" : ", ") + quoteIdent(c->name.toUtf8());

    ApiTransaction tx(ctx.db, t->who);
    if (!tx.started())
        return sendDbError(reply, *t, tx.error());
    vexo::Json written = vexo::Json::array();
    qint64 inserted = 0;
    // Each row runs its own INSERT inside the one transaction, and any failure returns before the
    // commit.
    for (const auto &row : body) {
        // With the `columns` parameter, only listed keys present in this row are inserted, so the
        // others take their defaults; for example, columns=a,b with {"a":1} inserts only a.
        // Without it, the row's own keys are used.
        QStringList names = t->query.columns;
        if (names.isEmpty()) {
            for (const auto &[key, value] : row.items())
                names.append(QString::fromStdString(key));
        } else {
            names.erase(std::remove_if(names.begin(), names.end(),
                                       [&](const QString &n) { return !row.contains(n.toStdString()); }), names.end());
        }
        const auto columns = sql.columns(names, &error);
        if (!columns)
            return sendRestError(reply, error);
        QByteArray list;
        QByteArray updates;
        for (const RestColumn *c : *columns) {
            const QByteArray name = quoteIdent(c->name.toUtf8());
            list += (list.isEmpty() ? "" : ", ") + name;
            updates += (updates.isEmpty() ? "" : ", ") + name + " = EXCLUDED." + name;
        }
        QByteArray statement = "INSERT INTO " + t->relation.qualifiedName() + " AS " + kTargetAlias;
        // A row with no usable keys, such as {}, inserts DEFAULT VALUES and binds no parameter.
        // Otherwise json_populate_record turns the row JSON into the table's record type, and only
        // the listed columns are taken from it.
        statement += list.isEmpty() ? QByteArray(" DEFAULT VALUES")
            : " (" + list + ") SELECT " + list + " FROM json_populate_record(NULL::" + t->relation.qualifiedName() + ", $1::json)";
        if (upsert) {
            statement += " ON CONFLICT (" + conflictList + ")";
            // merge-duplicates overwrites the row's columns from EXCLUDED. With ignore-duplicates,
            // or no columns to set, DO NOTHING applies, and a skipped conflicting row is not
            // returned.
            statement += t->prefer.resolution == RestPrefer::Resolution::MergeDuplicates && !updates.isEmpty()
                ? " DO UPDATE SET " + updates : QByteArray(" DO NOTHING");
            // xmax = 0 holds for a freshly inserted row and not for an updated one. The projection
            // lists only catalogue columns, so vexo_inserted never reaches the response.
            statement += " RETURNING *, (xmax = 0) AS vexo_inserted";
        } else {
            statement += " RETURNING *";
        }
        const PgParams params = list.isEmpty() ? PgParams() : PgParams{QByteArray::fromStdString(row.dump())};
        // For an upsert, column 2 counts the rows actually inserted; for a plain insert, it counts
        // every returned row.
        const auto result = tx.exec(RestSqlBuilder::aggregate(statement, *projection,
                                                              upsert ? "(SELECT count(*) FROM vexo_rows WHERE vexo_inserted)" : "count(*)"),
                                    params);
        if (!result.ok())
            return sendDbError(reply, *t, result.error());
        for (auto &r : vexo::Json::parse(result.value(0, 0).toStdString()))
            written.push_back(std::move(r));
        // This running total decides between 200 and 201 below.
        inserted += result.value(0, 2).toLongLong();
    }
    HttpHeaders headers;
    if (upsert) {
        headers.push_back({"Preference-Applied", t->prefer.resolution == RestPrefer::Resolution::MergeDuplicates
                                                     ? "resolution=merge-duplicates" : "resolution=ignore-duplicates"});
    }
    // An upsert that only updated existing rows answers 200, as PostgREST 12+ does.
    const int status = upsert && inserted == 0 && !body.empty() ? 200 : 201;
    if (t->prefer.returning != RestPrefer::Return::Representation) {
        const auto committed = tx.commit();
        if (!committed.ok())
            return sendDbError(reply, *t, committed.error());
        headers.push_back({"Content-Range", "*/*"});
        reply.sendEmpty(status, headers);
        return;
    }
    // The written rows go through finishWrite, which also enforces the singular check.
    finishWrite(ctx, reply, *t, tx, written, status, headers);
}

/// PATCH and DELETE refuse to touch a whole table, as hosted projects do.
bool requireFilters(const TableRequest &t, HttpReply &reply, const char *verb)
{
    // Only the presence of filters is tested, so a request with only order or limit is still
    // refused.
    if (!t.query.filters.isEmpty())
        return true;
    sendRestError(reply, {400, QStringLiteral("21000"), QStringLiteral("%1 requires a WHERE clause").arg(QLatin1String(verb)), {}, {}});
    return false;
}

void updateRows(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    auto t = prepare(ctx, request, reply);
    if (!t || !requireFilters(*t, reply, "UPDATE"))
        return;
    // The body must be one JSON object; an array is rejected.
    const auto body = vexo::Json::parse(request.body().toStdString(), nullptr, false);
    if (!body.is_object())
        return sendRestError(reply, {400, QStringLiteral("PGRST102"), QStringLiteral("Empty or invalid json"), {}, {}});
    RestSqlBuilder sql(t->relation);
    RestError error;
    QStringList names;
    for (const auto &[key, value] : body.items())
        names.append(QString::fromStdString(key));
    // An empty object yields no columns; this is the case handled by the SELECT below.
    const auto columns = sql.columns(names, &error);
    if (!columns)
        return sendRestError(reply, error);
    PgParams params;
    // The body JSON is bound as $1 before where() runs, so filter placeholders start at $2.
    // Without columns to set, nothing is bound and filters start at $1.
    if (!columns->isEmpty())
        params.append(QByteArray::fromStdString(body.dump()));
    const auto projection = sql.projection(t->query.select, &error);
    const auto where = projection ? sql.where(t->query.filters, params, &error) : std::nullopt;
    if (!where)
        return sendRestError(reply, error);
    QByteArray statement;
    if (columns->isEmpty()) {
        // Nothing to change: report the rows the filters match.
        statement = "SELECT * FROM " + t->relation.qualifiedName() + " AS " + kTargetAlias + *where;
    } else {
        QByteArray sets;
        for (const RestColumn *c : *columns) {
            const QByteArray name = quoteIdent(c->name.toUtf8());
            // Each key is read from vexo_input, the body as a table row; columns the body does not
            // name are left unchanged.
            sets += (sets.isEmpty() ? "" : ", ") + name + " = vexo_input." + name;
        }
        statement = "UPDATE " + t->relation.qualifiedName() + " AS " + kTargetAlias + " SET " + sets
            + " FROM json_populate_record(NULL::" + t->relation.qualifiedName() + ", $1::json) AS vexo_input"
            + *where + " RETURNING " + kTargetAlias + ".*";
    }
    runWrite(ctx, reply, *t, RestSqlBuilder::aggregate(statement, *projection), params);
}

void deleteRows(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    auto t = prepare(ctx, request, reply);
    if (!t || !requireFilters(*t, reply, "DELETE"))
        return;
    RestSqlBuilder sql(t->relation);
    RestError error;
    PgParams params;
    const auto projection = sql.projection(t->query.select, &error);
    const auto where = projection ? sql.where(t->query.filters, params, &error) : std::nullopt;
    if (!where)
        return sendRestError(reply, error);
    // The deleted rows are returned so aggregate can answer them and the singular check can count
    // them.
    const QByteArray statement = "DELETE FROM " + t->relation.qualifiedName() + " AS " + kTargetAlias + *where
        + " RETURNING " + kTargetAlias + ".*";
    runWrite(ctx, reply, *t, RestSqlBuilder::aggregate(statement, *projection), params);
}

// The handlers capture ctx by reference, so the context must outlive the router.
const RouteModule restTableModule("rest-table", [](BackendContext &ctx) {
    const QString path = QStringLiteral("/rest/v1/{table}");
    ctx.router.add("GET,HEAD", path, [&ctx](HttpRequest &rq, HttpReply &rp) { readRows(ctx, rq, rp); });
    ctx.router.add("POST", path, [&ctx](HttpRequest &rq, HttpReply &rp) { insertRows(ctx, rq, rp); });
    ctx.router.add("PATCH", path, [&ctx](HttpRequest &rq, HttpReply &rp) { updateRows(ctx, rq, rp); });
    ctx.router.add("DELETE", path, [&ctx](HttpRequest &rq, HttpReply &rp) { deleteRows(ctx, rq, rp); });
});

} // namespace

} // namespace vexo::backend
