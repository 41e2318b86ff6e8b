/*
 * Turns a server request, or a method, target and headers given directly, into decoded path
 * segments, ordered query pairs and raw headers. Both constructors funnel into parseTarget, so the
 * two kinds of request are decoded the same way. Header and query lookups scan linearly and return
 * the first match.
 */
#include "http/httprequest.h"

#include <QHttpServerRequest>
#include <QMetaEnum>
#include <QUrl>

namespace vexo::backend {

namespace {
// Any method outside these seven becomes "UNKNOWN".
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    default: return "UNKNOWN";
    }
}
} // namespace

HttpRequest::HttpRequest(const QHttpServerRequest &request)
    : m_method(methodName(request.method()))
    , m_headers(request.headers())
    , m_body(request.body())
    , m_remote(request.remoteAddress())
{
    const QUrl url = request.url();
    // The path and query are taken still percent-encoded, so parseTarget decodes each segment
    // exactly once.
    parseTarget(url.path(QUrl::FullyEncoded).toUtf8(), url.query(QUrl::FullyEncoded).toUtf8());
}

HttpRequest::HttpRequest(QByteArray method, const QByteArray &target, QList<QPair<QByteArray, QByteArray>> headers,
                         QByteArray body)
    : m_method(std::move(method))
    , m_headers(std::move(headers))
    , m_body(std::move(body))
    , m_remote(QHostAddress::LocalHost)
{
    // Splits at the first '?'. "/a?b?c" gives the path "/a" and the query "b?c"; without '?' the
    // query is empty.
    const qsizetype q = target.indexOf('?');
    parseTarget(q < 0 ? target : target.left(q), q < 0 ? QByteArray() : target.mid(q + 1));
}

QString HttpRequest::decodeQueryComponent(const QByteArray &raw)
{
    QByteArray spaced = raw;
    // '+' becomes a space before percent-decoding, so "%2B" still decodes to a literal '+':
    // "x+y%2B" gives "x y+".
    spaced.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(spaced));
}

void HttpRequest::parseTarget(const QByteArray &path, const QByteArray &query)
{
    m_rawPath = path;
    // Segments are decoded after splitting, so an encoded "%2F" stays inside its segment.
    // "/rest/v1//a%20b" gives ["rest", "v1", "a b"].
    for (const QByteArray &segment : path.split('/')) {
        if (!segment.isEmpty())
            m_segments.append(QString::fromUtf8(QByteArray::fromPercentEncoding(segment)));
    }
    if (query.isEmpty())
        return;
    // "a=1&&b&c=" gives (a,"1"), (b,"") and (c,""). Empty items are skipped, and a key without '='
    // gets an empty value.
    for (const QByteArray &item : query.split('&')) {
        if (item.isEmpty())
            continue;
        const qsizetype eq = item.indexOf('=');
        const QByteArray key = eq < 0 ? item : item.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
        m_query.append({decodeQueryComponent(key), decodeQueryComponent(value)});
    }
}

QString HttpRequest::queryValue(const QString &name) const
{
    // Returns the first occurrence of a repeated key. An absent key and an empty value both give
    // an empty string; hasQuery tells them apart.
    for (const auto &item : m_query) {
        if (item.first == name)
            return item.second;
    }
    return {};
}

bool HttpRequest::hasQuery(const QString &name) const
{
    for (const auto &item : m_query) {
        if (item.first == name)
            return true;
    }
    return false;
}

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &h : m_headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

QList<QByteArray> HttpRequest::headerValues(const QByteArray &name) const
{
    QList<QByteArray> out;
    for (const auto &h : m_headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            out.append(h.second);
    }
    return out;
}

QByteArray HttpRequest::bearerToken() const
{
    const QByteArray value = header("authorization").trimmed();
    // The scheme is matched case-insensitively and needs its trailing space. A bare "Bearer" is
    // only 6 bytes and yields an empty token.
    if (value.size() < 7 || value.left(7).compare("bearer ", Qt::CaseInsensitive) != 0)
        return {};
    return value.mid(7).trimmed();
}

QByteArray HttpRequest::apiKey() const
{
    const QByteArray fromHeader = header("apikey");
    // The header wins, and the query parameter is consulted only when the header is missing or
    // empty.
    return fromHeader.isEmpty() ? queryValue(QStringLiteral("apikey")).toUtf8() : fromHeader;
}

} // namespace vexo::backend
