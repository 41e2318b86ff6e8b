/*
 * Turns parsed REST query parts into SQL fragments for one catalogue relation. projection, where,
 * orderBy and columns look every name up in the relation and fail with a 42703 error naming the
 * first unknown one. Filter values are appended to the caller's parameter list and referenced as
 * numbered placeholders, so parameters the statement needs first must already be in the list when
 * where() runs. aggregate() then wraps a row-producing statement so that one result row carries
 * the JSON rows and their count.
 */
#include "rest/restsql.h"

namespace vexo::backend {

namespace {
// Numbering follows the list length, so placeholders stay consecutive after existing parameters;
// with two already present this appends a third and returns "$3".
QByteArray placeholder(PgParams &params, const QByteArray &value)
{
    params.append(value);
    return '$' + QByteArray::number(params.size());
}
} // namespace

QByteArray arrayLiteral(const QStringList &values)
{
    QByteArray out = "{";
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i)
            out += ',';
        out += '"';
        for (char c : values.at(i).toUtf8()) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + '}';
}

RestError RestSqlBuilder::unknownColumn(const QString &name) const
{
    return {400, QStringLiteral("42703"), QStringLiteral("column %1.%2 does not exist").arg(m_rel.name, name), {}, {}};
}

// The result keeps the order of names and repeats a column named twice; an empty list gives an
// empty result, not an error.
std::optional<QList<const RestColumn *>> RestSqlBuilder::columns(const QStringList &names, RestError *error) const
{
    QList<const RestColumn *> out;
    for (const QString &name : names) {
        const RestColumn *c = m_rel.column(name);
        if (!c) {
            *error = unknownColumn(name);
            return std::nullopt;
        }
        out.append(c);
    }
    return out;
}

std::optional<QByteArray> RestSqlBuilder::projection(const QStringList &select, RestError *error) const
{
    QList<const RestColumn *> chosen;
    // Only a lone "*" means all columns; a "*" mixed with other names is looked up as a column
    // name.
    if (select.isEmpty() || (select.size() == 1 && select.first() == QLatin1String("*"))) {
        for (const RestColumn &c : m_rel.columns)
            chosen.append(&c);
    } else {
        auto named = columns(select, error);
        if (!named)
            return std::nullopt;
        chosen = *named;
    }
    QByteArray out;
    for (const RestColumn *c : chosen) {
        if (!out.isEmpty())
            out += ", ";
        out += quoteIdent(c->name.toUtf8());
    }
    return out;
}

std::optional<QByteArray> RestSqlBuilder::where(const QList<RestFilter> &filters, PgParams &params, RestError *error) const
{
    QByteArrayList terms;
    for (const RestFilter &f : filters) {
        const RestColumn *c = m_rel.column(f.column);
        if (!c) {
            *error = unknownColumn(f.column);
            return std::nullopt;
        }
        // Qualifying with the alias keeps the column unambiguous when an UPDATE also reads from
        // vexo_input.
        const QByteArray col = QByteArray(kTargetAlias) + '.' + quoteIdent(c->name.toUtf8());
        // The cast is applied to the placeholder, so the text parameter is read as the column's
        // type. For example, id=eq.5 on an integer column gives vexo_target."id" = $1::integer.
        const QByteArray typed = "::" + c->type;
        QByteArray term;
        switch (f.op) {
        case RestFilter::Op::Eq: term = col + " = " + placeholder(params, f.value.toUtf8()) + typed; break;
        case RestFilter::Op::Neq: term = col + " <> " + placeholder(params, f.value.toUtf8()) + typed; break;
        case RestFilter::Op::Gt: term = col + " > " + placeholder(params, f.value.toUtf8()) + typed; break;
        case RestFilter::Op::Gte: term = col + " >= " + placeholder(params, f.value.toUtf8()) + typed; break;
        case RestFilter::Op::Lt: term = col + " < " + placeholder(params, f.value.toUtf8()) + typed; break;
        case RestFilter::Op::Lte: term = col + " <= " + placeholder(params, f.value.toUtf8()) + typed; break;
        case RestFilter::Op::Like:
        case RestFilter::Op::Ilike: {
            // * is turned into the SQL wildcard %, while % and _ in the value stay wildcards. The
            // column is cast to text so patterns work on any type, and the parameter gets no cast.
            QString pattern = f.value;
            pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
            term = col + "::text " + (f.op == RestFilter::Op::Like ? "LIKE " : "ILIKE ") + placeholder(params, pattern.toUtf8());
            break;
        }
        case RestFilter::Op::Is:
            // The value is one of a fixed set of keywords (checked by the parser).
            term = col + (f.value == QLatin1String("not_null") ? QByteArray(" IS NOT NULL") : " IS " + f.value.toUpper().toUtf8());
            break;
        case RestFilter::Op::In:
            // The whole list is bound as one array literal cast to the column type's array. For
            // example, in.(1,2) gives = ANY ($1::integer[]) with {"1","2"}, and an empty list
            // matches no row.
            term = col + " = ANY (" + placeholder(params, arrayLiteral(f.values)) + typed + "[])";
            break;
        }
        // Negation wraps the complete term, so not.in negates the whole ANY test.
        terms.append(f.negated ? "NOT (" + term + ")" : term);
    }
    // Terms are joined with AND; no filters give an empty fragment that callers can append
    // unconditionally.
    return terms.isEmpty() ? QByteArray() : " WHERE " + terms.join(" AND ");
}

std::optional<QByteArray> RestSqlBuilder::orderBy(const QList<RestOrder> &order, RestError *error) const
{
    QByteArrayList terms;
    for (const RestOrder &o : order) {
        const RestColumn *c = m_rel.column(o.column);
        if (!c) {
            *error = unknownColumn(o.column);
            return std::nullopt;
        }
        QByteArray term = QByteArray(kTargetAlias) + '.' + quoteIdent(c->name.toUtf8()) + (o.descending ? " DESC" : " ASC");
        // When nullsFirst is unset, no NULLS clause is written.
        if (o.nullsFirst)
            term += *o.nullsFirst ? " NULLS FIRST" : " NULLS LAST";
        terms.append(term);
    }
    return terms.isEmpty() ? QByteArray() : " ORDER BY " + terms.join(", ");
}

// rowsSql becomes the CTE vexo_rows, and the projection selects from it, so every projected column
// must be among the rows it yields. Column 0 is the JSON array text, coalesced to '[]' because
// json_agg of zero rows is NULL. Column 1 is the row count, and any extra expression follows as
// column 2.
QByteArray RestSqlBuilder::aggregate(const QByteArray &rowsSql, const QByteArray &projection, const QByteArray &extra)
{
    // A data-modifying statement is only allowed as a top-level WITH.
    return "WITH vexo_rows AS (" + rowsSql + ") SELECT coalesce(json_agg(vexo_out), '[]')::text, count(*)"
        + (extra.isEmpty() ? QByteArray() : ", " + extra) + " FROM (SELECT " + projection + " FROM vexo_rows) vexo_out";
}

} // namespace vexo::backend
