#pragma once
// One incoming HTTP request in the shape the handlers want: decoded path segments, query
// items decoded the way PostgREST does (plus is space, order and repeats kept), headers
// looked up case-insensitively, and the values a route pattern captured.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QHttpServerRequest;

namespace vexo::backend {

class HttpRequest
{
public:
    explicit HttpRequest(const QHttpServerRequest &request);
    /// For tests and internal callers: a request built from parts.
    HttpRequest(QByteArray method, const QByteArray &target, QList<QPair<QByteArray, QByteArray>> headers = {},
                QByteArray body = {});

    const QByteArray &method() const { return m_method; }
    /// The path as sent (still percent-encoded).
    const QByteArray &rawPath() const { return m_rawPath; }
    /// Path segments, each percent-decoded; empty segments dropped.
    const QStringList &segments() const { return m_segments; }
    const QList<QPair<QString, QString>> &queryItems() const { return m_query; }
    QString queryValue(const QString &name) const;
    bool hasQuery(const QString &name) const;

    /// First value of a header (case-insensitive), empty when absent.
    QByteArray header(const QByteArray &name) const;
    /// Every value of a repeated header, in order.
    QList<QByteArray> headerValues(const QByteArray &name) const;
    const QByteArray &body() const { return m_body; }
    /// The token of `Authorization: Bearer <token>`, empty when there is none.
    QByteArray bearerToken() const;
    /// The project key from the `apikey` header or query parameter.
    QByteArray apiKey() const;

    const QHostAddress &remoteAddress() const { return m_remote; }

    /// Values captured by the route pattern ({name} and {name*}).
    QString arg(const QString &name) const { return m_args.value(name); }
    void setArgs(QHash<QString, QString> args) { m_args = std::move(args); }

    /// Decodes one query component: '+' is a space, then percent-decoding as UTF-8.
    static QString decodeQueryComponent(const QByteArray &raw);

private:
    void parseTarget(const QByteArray &path, const QByteArray &query);

    QByteArray m_method;
    QByteArray m_rawPath;
    QStringList m_segments;
    QList<QPair<QString, QString>> m_query;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    QHostAddress m_remote;
    QHash<QString, QString> m_args;
};

} // namespace vexo::backend
