/*
 * Parses the change notifications the database sends and the postgres_changes entries a channel
 * joins with. It then checks a change against the subscriber's rights. readRowAs re-reads the
 * changed row inside a transaction opened as the subscriber, so row-level rules apply, and narrows
 * it with the binding's filter. maySelectTable serves changes where the row cannot be re-read, and
 * columnsOf describes a table's columns from the catalogue.
 */
#include "realtime/realtimechange.h"

#include "rest/restsql.h"

#include <QCryptographicHash>

namespace vexo::backend {

namespace {
QString text(const vexo::Json &obj, const char *key)
{
    // A missing key and a non-string value both give an empty string, which the callers treat as
    // absent.
    return obj.contains(key) && obj[key].is_string() ? QString::fromStdString(obj[key].get<std::string>()) : QString();
}

QString valueText(const vexo::Json &value)
{
    // Strings are unwrapped and other values are written as JSON text, so the key value 42 becomes
    // "42" for the filter.
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}
} // namespace

std::optional<RealtimeChange> RealtimeChange::fromNotification(const QByteArray &payload)
{
    const auto json = vexo::Json::parse(payload.toStdString(), nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    RealtimeChange change;
    change.schema = text(json, "schema");
    change.table = text(json, "table");
    change.type = text(json, "type");
    change.commitTimestamp = text(json, "commit_timestamp").toStdString();
    change.key = json.value("key", vexo::Json());
    if (json.contains("record") && json["record"].is_object())
        change.record = json["record"];
    // Schema, table and type are required; key and record may be missing.
    if (change.schema.isEmpty() || change.table.isEmpty() || change.type.isEmpty())
        return std::nullopt;
    return change;
}

std::optional<RealtimeBinding> RealtimeBinding::fromJoinEntry(const vexo::Json &entry, QString *error)
{
    if (!entry.is_object()) {
        *error = QStringLiteral("each postgres_changes entry must be an object");
        return std::nullopt;
    }
    RealtimeBinding binding;
    binding.event = text(entry, "event");
    binding.schema = text(entry, "schema");
    binding.table = text(entry, "table");
    static const QStringList events = {QStringLiteral("*"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
    // The event is matched case-sensitively against the list, so "insert" is rejected. The table
    // may be empty, which matches every table.
    if (!events.contains(binding.event) || binding.schema.isEmpty()) {
        *error = QStringLiteral("postgres_changes needs an event (*, INSERT, UPDATE, DELETE) and a schema");
        return std::nullopt;
    }
    const QString filter = text(entry, "filter");
    if (!filter.isEmpty()) {
        const qsizetype eq = filter.indexOf(QLatin1Char('='));
        RestParseError parseError;
        // The column must be non-empty: "id=eq.5" splits into "id" and "eq.5", while "=eq.5" is
        // rejected. Negated filters and the is, like and ilike operators are refused as well.
        binding.filter = eq > 0 ? parseRestFilter(filter.left(eq), filter.mid(eq + 1), &parseError) : std::nullopt;
        if (!binding.filter || binding.filter->negated || binding.filter->op == RestFilter::Op::Is
            || binding.filter->op == RestFilter::Op::Like || binding.filter->op == RestFilter::Op::Ilike) {
            *error = QStringLiteral("invalid filter \"%1\"").arg(filter);
            return std::nullopt;
        }
    }
    // Stable across joins and restarts: derived from the entry itself.
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(entry.dump()), QCryptographicHash::Sha1);
    // Takes the first 31 bits of the SHA-1 of the entry's JSON, so the id is never negative in a
    // signed 32-bit integer. Bytes 01 00 00 02 give (1 << 23) | 1 = 8388609. Equal entries always
    // get the same id.
    binding.id = (quint32(quint8(digest[0])) << 23 | quint32(quint8(digest[1])) << 15 | quint32(quint8(digest[2])) << 7
                  | quint32(quint8(digest[3])) >> 1);
    return binding;
}

bool RealtimeBinding::matches(const RealtimeChange &change) const
{
    // "*" on the event or schema matches anything, and so does an empty or "*" table.
    return (event == QLatin1String("*") || event == change.type)
        && (schema == QLatin1String("*") || schema == change.schema)
        && (table.isEmpty() || table == QLatin1String("*") || table == change.table);
}

std::optional<vexo::Json> readRowAs(BackendContext &ctx, const RequestIdentity &who, const RealtimeChange &change,
                                    const std::optional<RestFilter> &filter)
{
    // Only changes in the exposed schema that carry a primary key can be re-read; the others give
    // nullopt.
    if (change.schema != QLatin1String(kExposedSchema) || !change.key.is_object())
        return std::nullopt;
    const auto relation = findRelation(ctx.db.admin(), change.table);
    if (!relation)
        return std::nullopt;
    QList<RestFilter> filters;
    // Adds one filter per key column, built with RestFilter's default operator and the key value
    // as text. The binding's own filter is appended to these.
    for (const auto &[column, value] : change.key.items()) {
        RestFilter keyFilter;
        keyFilter.column = QString::fromStdString(column);
        keyFilter.value = valueText(value);
        filters.append(keyFilter);
    }
    if (filter)
        filters.append(*filter);
    RestSqlBuilder sql(*relation);
    RestError error;
    PgParams params;
    const auto where = sql.where(filters, params, &error);
    if (!where)
        return std::nullopt;
    ApiTransaction tx(ctx.db, who);
    // The row is read as `who`, so a row their role or claims cannot select comes back empty.
    if (!tx.started())
        return std::nullopt;
    const auto row = tx.exec("SELECT to_json(" + QByteArray(kTargetAlias) + ")::text FROM " + relation->qualifiedName()
                                 + " AS " + kTargetAlias + *where,
                             params);
    // The transaction is committed whether or not the read succeeded.
    tx.commit();
    // Both no row and more than one row count as not visible.
    if (!row.ok() || row.rowCount() != 1)
        return std::nullopt;
    return vexo::Json::parse(row.value(0, 0).toStdString(), nullptr, false);
}

bool maySelectTable(BackendContext &ctx, const RequestIdentity &who, const RealtimeChange &change)
{
    ApiTransaction tx(ctx.db, who);
    if (!tx.started())
        return false;
    const auto r = tx.exec("SELECT has_table_privilege(format('%I.%I', $1::text, $2::text), 'SELECT')",
                           {change.schema.toUtf8(), change.table.toUtf8()});
    tx.commit();
    // Holds only when the query succeeded and Postgres returned boolean true as "t".
    return r.ok() && r.scalar() == "t";
}

vexo::Json columnsOf(BackendContext &ctx, const QString &schema, const QString &table)
{
    vexo::Json out = vexo::Json::array();
    // Skips system columns (attnum <= 0) and dropped ones, keeping the table's column order. A
    // table that does not exist makes to_regclass return null and the array stay empty.
    const auto r = ctx.db.admin().exec(
        "SELECT a.attname, t.typname FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid"
        " WHERE a.attrelid = to_regclass(format('%I.%I', $1::text, $2::text)) AND a.attnum > 0 AND NOT a.attisdropped"
        " ORDER BY a.attnum",
        {schema.toUtf8(), table.toUtf8()});
    for (int i = 0; r.ok() && i < r.rowCount(); ++i)
        out.push_back({{"name", r.value(i, 0).toStdString()}, {"type", r.value(i, 1).toStdString()}});
    return out;
}

} // namespace vexo::backend
