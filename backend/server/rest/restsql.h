#pragma once
// Builds the SQL of a REST request from parsed parts and the catalogue. Identifiers come
// only from the catalogue (quoted); every value becomes a bound parameter cast to the
// column's own type.

#include "db/pgconnection.h"
#include "rest/restcatalog.h"
#include "rest/resterror.h"
#include "rest/restquery.h"

namespace vexo::backend {

/// The alias the target relation gets in every statement, so filters stay unambiguous.
inline constexpr const char *kTargetAlias = "vexo_target";

class RestSqlBuilder
{
public:
    explicit RestSqlBuilder(const RestRelation &relation) : m_rel(relation) {}

    /// The quoted column list for `select` (all columns for empty or "*").
    std::optional<QByteArray> projection(const QStringList &select, RestError *error) const;
    /// " WHERE ..." (empty without filters); values are appended to `params`.
    std::optional<QByteArray> where(const QList<RestFilter> &filters, PgParams &params, RestError *error) const;
    /// " ORDER BY ..." (empty without terms).
    std::optional<QByteArray> orderBy(const QList<RestOrder> &order, RestError *error) const;
    /// The columns of `names`, checked; an error names the first unknown one.
    std::optional<QList<const RestColumn *>> columns(const QStringList &names, RestError *error) const;

    /// Wraps a statement producing rows (a SELECT, or a write with RETURNING *) into one
    /// returning (JSON array text, row count[, extra]).
    static QByteArray aggregate(const QByteArray &rowsSql, const QByteArray &projection, const QByteArray &extra = {});

    RestError unknownColumn(const QString &name) const;

private:
    const RestRelation &m_rel;
};

/// A PostgreSQL array literal ({"a","b\"c"}) for binding a list to `= ANY($n)`.
QByteArray arrayLiteral(const QStringList &values);

} // namespace vexo::backend
