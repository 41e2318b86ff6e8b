/*
 * Parses the PostgREST-style query string, Range header and Prefer header of a /rest/v1 request
 * into RestQuery and RestPrefer. parseRestQuery visits every query item once: select, on_conflict
 * and columns become name lists, order becomes sort terms, and limit and offset become counts.
 * Reserved keys are skipped, logical and/or filters are refused, and every other key becomes a
 * column filter. Any failure fills the caller's RestParseError and returns nullopt; names are
 * collected here without being checked against any relation.
 */
#include "rest/restquery.h"

#include "http/httprequest.h"

#include <QRegularExpression>

namespace vexo::backend {

namespace {
// Keys here, and any the caller passes as extraReserved, are never parsed as filters.
const QStringList kReserved = {QStringLiteral("select"), QStringLiteral("order"), QStringLiteral("limit"),
                               QStringLiteral("offset"), QStringLiteral("on_conflict"), QStringLiteral("columns"),
                               QStringLiteral("apikey")};

// The operator names accepted after an optional "not." prefix.
const QList<QPair<QString, RestFilter::Op>> kOperators = {
    {QStringLiteral("eq"), RestFilter::Op::Eq},     {QStringLiteral("neq"), RestFilter::Op::Neq},
    {QStringLiteral("gt"), RestFilter::Op::Gt},     {QStringLiteral("gte"), RestFilter::Op::Gte},
    {QStringLiteral("lt"), RestFilter::Op::Lt},     {QStringLiteral("lte"), RestFilter::Op::Lte},
    {QStringLiteral("like"), RestFilter::Op::Like}, {QStringLiteral("ilike"), RestFilter::Op::Ilike},
    {QStringLiteral("is"), RestFilter::Op::Is},     {QStringLiteral("in"), RestFilter::Op::In},
};

// Splits on commas outside double quotes; quotes are removed and backslash escapes the
// next character inside them.
std::optional<QStringList> splitQuotedList(const QString &text)
{
    QStringList out;
    QString current;
    bool quoted = false;
    bool wasQuoted = false;
    // A backslash escapes the next character only inside quotes; outside quotes it is an ordinary
    // character. Example: a,"b,c" gives a and b,c.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < text.size())
                current += text.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            // Unquoted items are trimmed; an item that contained a quote is kept exactly as built.
            out.append(wasQuoted ? current : current.trimmed());
            current.clear();
            wasQuoted = false;
        } else {
            current += c;
        }
    }
    // An unterminated quote fails the whole list.
    if (quoted)
        return std::nullopt;
    // Empty text gives an empty list, "a," gives a and an empty item, and a lone pair of quotes
    // gives one empty item.
    if (!current.isEmpty() || wasQuoted || !out.isEmpty())
        out.append(wasQuoted ? current : current.trimmed());
    return out;
}

std::optional<QStringList> splitNames(const QString &text)
{
    const auto parts = splitQuotedList(text);
    if (!parts)
        return std::nullopt;
    QStringList out;
    // Empty items are dropped, so "a,,b" gives a and b.
    for (const QString &part : *parts)
        if (!part.isEmpty())
            out.append(part);
    return out;
}

bool parseOrder(const QString &text, QList<RestOrder> *order)
{
    // Each term is a column followed by up to two modifiers: "name.desc.nullslast" sorts name
    // descending with nulls last. A later modifier overrides an earlier one, and repeated order
    // parameters add to the same list.
    for (const QString &term : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList parts = term.split(QLatin1Char('.'));
        RestOrder o;
        o.column = parts.takeFirst().trimmed();
        // A term with more than two modifiers, or with no column, fails.
        if (o.column.isEmpty() || parts.size() > 2)
            return false;
        for (const QString &p : parts) {
            if (p == QLatin1String("asc"))
                o.descending = false;
            else if (p == QLatin1String("desc"))
                o.descending = true;
            else if (p == QLatin1String("nullsfirst"))
                o.nullsFirst = true;
            else if (p == QLatin1String("nullslast"))
                o.nullsFirst = false;
            else
                return false;
        }
        order->append(o);
    }
    return true;
}

std::optional<qint64> parseCount(const QString &text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Non-numeric and negative values fail.
    return ok && n >= 0 ? std::optional<qint64>(n) : std::nullopt;
}
} // namespace

std::optional<RestFilter> parseRestFilter(const QString &column, const QString &value, RestParseError *error)
{
    RestFilter filter;
    filter.column = column;
    QString rest = value;
    // "not.eq.5" becomes a negated eq filter with value 5.
    if (rest.startsWith(QLatin1String("not."))) {
        filter.negated = true;
        rest = rest.mid(4);
    }
    // The operator is the text before the first dot and the value is everything after it, so
    // "eq.a.b" compares with "a.b".
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    const QString op = dot < 0 ? rest : rest.left(dot);
    bool known = false;
    for (const auto &[name, kind] : kOperators) {
        if (name == op) {
            filter.op = kind;
            known = true;
        }
    }
    // An unknown operator, or one with no dot after it such as a bare "eq", fails.
    if (!known || dot < 0) {
        *error = {QStringLiteral("\"failed to parse filter (%1)\" (line 1, column 1)").arg(value),
                  QStringLiteral("unexpected \"%1\" expecting an operator such as eq, neq, gt, in or is").arg(op)};
        return std::nullopt;
    }
    filter.value = rest.mid(dot + 1);
    if (filter.op == RestFilter::Op::Is) {
        static const QStringList allowed = {QStringLiteral("null"), QStringLiteral("not_null"), QStringLiteral("true"),
                                            QStringLiteral("false"), QStringLiteral("unknown")};
        if (!allowed.contains(filter.value.toLower())) {
            *error = {QStringLiteral("\"failed to parse filter (%1)\" (line 1, column 1)").arg(value),
                      QStringLiteral("is accepts null, not_null, true, false or unknown")};
            return std::nullopt;
        }
        // The is value is lowercased, so "is.NULL" is stored as "null".
        filter.value = filter.value.toLower();
    } else if (filter.op == RestFilter::Op::In) {
        const QString list = filter.value;
        // An in value must be wrapped in parentheses: in.(1,"a,b") gives the values 1 and a,b.
        const auto items = list.startsWith(QLatin1Char('(')) && list.endsWith(QLatin1Char(')'))
            ? splitQuotedList(list.mid(1, list.size() - 2)) : std::nullopt;
        if (!items) {
            *error = {QStringLiteral("\"failed to parse filter (%1)\" (line 1, column 1)").arg(value),
                      QStringLiteral("in expects a list such as (a,\"b,c\")")};
            return std::nullopt;
        }
        filter.values = *items;
    }
    return filter;
}

std::optional<RestQuery> parseRestQuery(const HttpRequest &request, RestParseError *error, const QStringList &extraReserved)
{
    RestQuery query;
    for (const auto &[key, value] : request.queryItems()) {
        // If one of these keys is repeated, the last occurrence wins.
        if (key == QLatin1String("select") || key == QLatin1String("on_conflict") || key == QLatin1String("columns")) {
            const auto names = splitNames(value);
            if (!names) {
                *error = {QStringLiteral("\"failed to parse %1 parameter (%2)\" (line 1, column 1)").arg(key, value),
                          QStringLiteral("unbalanced double quote")};
                return std::nullopt;
            }
            if (key == QLatin1String("select"))
                query.select = *names;
            else if (key == QLatin1String("on_conflict"))
                query.onConflict = *names;
            else
                query.columns = *names;
        } else if (key == QLatin1String("order")) {
            if (!parseOrder(value, &query.order)) {
                *error = {QStringLiteral("\"failed to parse order (%1)\" (line 1, column 1)").arg(value),
                          QStringLiteral("expected <column>[.asc|.desc][.nullsfirst|.nullslast]")};
                return std::nullopt;
            }
        } else if (key == QLatin1String("limit") || key == QLatin1String("offset")) {
            const auto n = parseCount(value);
            if (!n) {
                *error = {QStringLiteral("\"failed to parse %1 (%2)\"").arg(key, value), QString()};
                return std::nullopt;
            }
            if (key == QLatin1String("limit"))
                query.limit = *n;
            else
                query.offset = *n;
        } else if (kReserved.contains(key) || extraReserved.contains(key)) {
            // Reserved keys contribute nothing to the query.
            continue;
        } else if (key == QLatin1String("or") || key == QLatin1String("and")
                   || key.endsWith(QLatin1String(".or")) || key.endsWith(QLatin1String(".and"))) {
            *error = {QStringLiteral("logical filters (%1) are not supported by this server").arg(key), QString()};
            return std::nullopt;
        } else {
            // parseRestFilter has already filled the error when it fails.
            auto filter = parseRestFilter(key, value, error);
            if (!filter)
                return std::nullopt;
            query.filters.append(*filter);
        }
    }
    // A Range header ("0-49") pages like limit/offset when those are absent.
    static const QRegularExpression range(QStringLiteral(R"(^\s*(\d+)-(\d*)\s*$)"));
    const auto m = range.match(QString::fromLatin1(request.header("range")));
    // The Range header applies only when there is no limit and the offset is zero, whether that
    // zero was given or defaulted.
    if (m.hasMatch() && !query.limit && query.offset == 0) {
        query.offset = m.captured(1).toLongLong();
        if (!m.captured(2).isEmpty())
            query.limit = qMax<qint64>(0, m.captured(2).toLongLong() - query.offset + 1);
    }
    return query;
}

RestPrefer parseRestPrefer(const HttpRequest &request)
{
    RestPrefer prefer;
    // Every Prefer header and each comma-separated item in it is read. For return and resolution a
    // later item overrides an earlier one, any count= value sets countExact, and unknown items are
    // ignored.
    for (const QByteArray &header : request.headerValues("prefer")) {
        for (const QByteArray &raw : header.split(',')) {
            const QByteArray item = raw.trimmed();
            if (item == "return=representation")
                prefer.returning = RestPrefer::Return::Representation;
            else if (item == "return=minimal")
                prefer.returning = RestPrefer::Return::Minimal;
            else if (item == "return=headers-only")
                prefer.returning = RestPrefer::Return::HeadersOnly;
            else if (item == "resolution=merge-duplicates")
                prefer.resolution = RestPrefer::Resolution::MergeDuplicates;
            else if (item == "resolution=ignore-duplicates")
                prefer.resolution = RestPrefer::Resolution::IgnoreDuplicates;
            else if (item.startsWith("count="))
                prefer.countExact = true;
        }
    }
    return prefer;
}

} // namespace vexo::backend
