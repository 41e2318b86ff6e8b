#pragma once
// What the REST layer may touch, read from pg_catalog for every request: the tables and
// views of the exposed schema with their columns and primary key, and its functions.
// Every table, column and function name in a request is checked here before it is quoted
// into SQL, so no request can change what SQL runs.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vexo::backend {

class PgConnection;

struct RestColumn {
    QString name;
    QByteArray type;     ///< format_type(), e.g. "bigint", "timestamp with time zone"
};

struct RestRelation {
    QString schema;
    QString name;
    QList<RestColumn> columns;
    QStringList primaryKey;
    bool isView = false;

    const RestColumn *column(const QString &name) const;
    /// "schema"."name", quoted.
    QByteArray qualifiedName() const;
};

struct RestFunctionArg {
    QString name;
    QByteArray type;     ///< format_type()
    bool hasDefault = false;
};

struct RestFunction {
    QString schema;
    QString name;
    QList<RestFunctionArg> args;
    bool returnsSet = false;
    bool returnsVoid = false;
    bool returnsComposite = false; ///< a row type: the set form has columns
    QByteArray qualifiedName() const;
};

/// The schema clients reach through /rest/v1.
inline constexpr const char *kExposedSchema = "public";

std::optional<RestRelation> findRelation(PgConnection &conn, const QString &name);
/// The overload whose named input arguments cover `argNames` and need no others.
std::optional<RestFunction> findFunction(PgConnection &conn, const QString &name, const QStringList &argNames);

} // namespace vexo::backend
