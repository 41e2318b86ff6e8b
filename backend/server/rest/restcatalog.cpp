/*
 * Reads pg_catalog to describe relations and functions of the exposed schema. findRelation returns
 * a relation's columns in attnum order and its primary key in index key order. findFunction loads
 * every plain function overload with the given name and returns the first one whose named inputs
 * match the argument names supplied. The qualifiedName helpers quote the schema and the name with
 * quoteIdent for use in SQL text.
 */
#include "rest/restcatalog.h"

#include "db/pgconnection.h"

namespace vexo::backend {

const RestColumn *RestRelation::column(const QString &wanted) const
{
    // This is a linear search; the returned pointer points into columns and stays valid while this
    // relation is alive and unchanged.
    for (const RestColumn &c : columns) {
        if (c.name == wanted)
            return &c;
    }
    return nullptr;
}

QByteArray RestRelation::qualifiedName() const
{
    return quoteIdent(schema.toUtf8()) + '.' + quoteIdent(name.toUtf8());
}

QByteArray RestFunction::qualifiedName() const
{
    return quoteIdent(schema.toUtf8()) + '.' + quoteIdent(name.toUtf8());
}

std::optional<RestRelation> findRelation(PgConnection &conn, const QString &name)
{
    // The relkinds are ordinary table, partitioned table, view, materialized view and foreign
    // table; isView is set for the two view kinds.
    const auto rel = conn.exec(
        "SELECT c.oid, c.relkind IN ('v', 'm') FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname = $1 AND c.relname = $2 AND c.relkind IN ('r', 'p', 'v', 'm', 'f')",
        {QByteArray(kExposedSchema), name.toUtf8()});
    // No match and a failed query both give nullopt.
    if (!rel.ok() || rel.rowCount() != 1)
        return std::nullopt;
    RestRelation out;
    out.schema = QString::fromLatin1(kExposedSchema);
    out.name = name;
    out.isView = rel.value(0, 1) == "t";
    const QByteArray oid = rel.value(0, 0);
    const auto cols = conn.exec(
        "SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute"
        " WHERE attrelid = $1::oid AND attnum > 0 AND NOT attisdropped ORDER BY attnum", {oid});
    // A failed column or key query leaves that list empty instead of failing the lookup.
    for (int r = 0; cols.ok() && r < cols.rowCount(); ++r)
        out.columns.append({QString::fromUtf8(cols.value(r, 0)), cols.value(r, 1)});
    const auto pk = conn.exec(
        "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)"
        " WHERE i.indrelid = $1::oid AND i.indisprimary ORDER BY array_position(i.indkey, a.attnum)", {oid});
    for (int r = 0; pk.ok() && r < pk.rowCount(); ++r)
        out.primaryKey.append(QString::fromUtf8(pk.value(r, 0)));
    return out;
}

std::optional<RestFunction> findFunction(PgConnection &conn, const QString &name, const QStringList &argNames)
{
    // One row per input argument (IN, INOUT, VARIADIC), in order.
    const auto rows = conn.exec(
        "SELECT p.oid, p.proretset, p.prorettype = 'void'::regtype, t.typtype = 'c' OR p.prorettype = 'record'::regtype,"
        "       p.pronargs, p.pronargdefaults, a.ord, coalesce(a.name, ''), format_type(a.type, NULL)"
        " FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN pg_type t ON t.oid = p.prorettype"
        " LEFT JOIN LATERAL ("
        "   SELECT s.ord, (p.proargnames)[s.ord] AS name, (p.proargtypes::oid[])[s.ord - 1] AS type"
        "   FROM generate_series(1, p.pronargs) AS s(ord)) a ON true"
        " WHERE n.nspname = $1 AND p.proname = $2 AND p.prokind = 'f'"
        " ORDER BY p.oid, a.ord",
        {QByteArray(kExposedSchema), name.toUtf8()});
    // Rows come sorted by oid and then by argument ordinal.
    if (!rows.ok())
        return std::nullopt;
    QList<RestFunction> candidates;
    QByteArray currentOid;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A new oid starts a new candidate overload.
        if (rows.value(r, 0) != currentOid) {
            currentOid = rows.value(r, 0);
            RestFunction f;
            f.schema = QString::fromLatin1(kExposedSchema);
            f.name = name;
            f.returnsSet = rows.value(r, 1) == "t";
            f.returnsVoid = rows.value(r, 2) == "t";
            f.returnsComposite = rows.value(r, 3) == "t";
            candidates.append(f);
        }
        // A function without inputs yields a single row whose ordinal is null from the LEFT JOIN,
        // so it becomes a candidate with no args.
        if (rows.isNull(r, 6))
            continue; // no arguments
        RestFunction &f = candidates.last();
        const int nargs = rows.value(r, 4).toInt();
        const int ndefaults = rows.value(r, 5).toInt();
        const int ord = rows.value(r, 6).toInt();
        // Defaults cover the trailing inputs: with nargs 3 and ndefaults 1, only ordinal 3 has a
        // default. Unnamed inputs arrive as empty names.
        f.args.append({QString::fromUtf8(rows.value(r, 7)), rows.value(r, 8), ord > nargs - ndefaults});
    }
    for (const RestFunction &f : candidates) {
        bool fits = true;
        // Every requested name must be one of the candidate's inputs.
        for (const QString &wanted : argNames) {
            fits = fits && std::any_of(f.args.begin(), f.args.end(), [&](const RestFunctionArg &a) { return a.name == wanted; });
        }
        // Every input must be named and either supplied or defaulted, so one unnamed input rules
        // the candidate out.
        for (const RestFunctionArg &a : f.args)
            fits = fits && !a.name.isEmpty() && (a.hasDefault || argNames.contains(a.name));
        // The first candidate that fits, in oid order, wins: argNames {a} fits f(a int, b int
        // DEFAULT 0) but not f(a int, b int).
        if (fits)
            return f;
    }
    return std::nullopt;
}

} // namespace vexo::backend
