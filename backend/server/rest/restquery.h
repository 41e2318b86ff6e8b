#pragma once
// The PostgREST query language, parsed into plain values before any SQL is built:
// `select`, `<column>=[not.]<op>.<value>` filters, `order`, `limit`/`offset` (or a Range
// header), `on_conflict`, `columns`, and the `Prefer` header. Names stay unvalidated here;
// the SQL builder checks every one against the catalogue.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vexo::backend {

class HttpRequest;

struct RestFilter {
    enum class Op { Eq, Neq, Gt, Gte, Lt, Lte, Like, Ilike, Is, In };
    QString column;
    Op op = Op::Eq;
    bool negated = false;
    QString value;       ///< single-value operators: taken verbatim after the operator
    QStringList values;  ///< `in`: the parsed list
};

struct RestOrder {
    QString column;
    bool descending = false;
    std::optional<bool> nullsFirst; ///< unset: PostgreSQL's default for the direction
};

struct RestPrefer {
    enum class Return { Minimal, Representation, HeadersOnly };
    enum class Resolution { None, MergeDuplicates, IgnoreDuplicates };
    Return returning = Return::Minimal;
    Resolution resolution = Resolution::None;
    bool countExact = false; ///< count=exact, planned or estimated (all counted exactly here)
};

struct RestQuery {
    QStringList select;          ///< empty or "*" = every column
    QList<RestFilter> filters;
    QList<RestOrder> order;
    std::optional<qint64> limit;
    qint64 offset = 0;
    QStringList onConflict;
    QStringList columns;         ///< the `columns` parameter of inserts
};

struct RestParseError {
    QString message;
    QString details;
};

/// Parses the query string (and Range header) of a table request; parameters named in
/// `extraReserved` (function arguments of a GET rpc) are not taken as filters.
std::optional<RestQuery> parseRestQuery(const HttpRequest &request, RestParseError *error,
                                        const QStringList &extraReserved = {});

/// Parses one filter value such as "not.in.(a,\"b,c\")" for `column`.
std::optional<RestFilter> parseRestFilter(const QString &column, const QString &value, RestParseError *error);

/// Parses every `Prefer` header (comma lists and repeats).
RestPrefer parseRestPrefer(const HttpRequest &request);

} // namespace vexo::backend
