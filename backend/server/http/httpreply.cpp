/*
 * Writes one HTTP answer through a responder that every copy of an HttpReply shares. Each send
 * path goes through begin, which marks the shared state as sent before anything else, so a second
 * answer from any copy is dropped. begin also drops the answer when the socket has closed.
 */
#include "http/httpreply.h"

#include <QHttpServerResponder>
#include <QTcpSocket>

namespace vexo::backend {

struct HttpReply::State {
    std::optional<QHttpServerResponder> responder;
    QPointer<QTcpSocket> socket;
    bool sent = false;
};

HttpReply::HttpReply(QHttpServerResponder &&responder)
    : d(std::make_shared<State>())
{
    // The socket is read before the responder is moved away. The QPointer turns null once the
    // socket is destroyed, and clientGone counts that as gone.
    d->socket = responder.socket();
    d->responder.emplace(std::move(responder));
}

bool HttpReply::sent() const
{
    return d->sent;
}

bool HttpReply::clientGone() const
{
    return !d->socket || d->socket->state() != QAbstractSocket::ConnectedState;
}

bool HttpReply::begin(int status, const HttpHeaders &headers, qsizetype length)
{
    if (d->sent)
        return false;
    // Set even when the client has left, so later calls on every copy also return false.
    d->sent = true;
    if (clientGone())
        return false;
    auto &r = *d->responder;
    r.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(status));
    for (const auto &h : headers)
        r.writeHeader(h.first, h.second);
    // 204 and 304 answers carry no body, so they get no Content-Length.
    if (status != 204 && status != 304)
        r.writeHeader("Content-Length", QByteArray::number(length));
    return true;
}

void HttpReply::send(int status, const HttpHeaders &headers, const QByteArray &body)
{
    if (begin(status, headers, body.size()))
        d->responder->writeBody(body);
}

void HttpReply::sendJson(int status, const vexo::Json &body, HttpHeaders headers)
{
    headers.prepend({"Content-Type", "application/json; charset=utf-8"});
    send(status, headers, QByteArray::fromStdString(body.dump()));
}

void HttpReply::sendEmpty(int status, const HttpHeaders &headers)
{
    if (begin(status, headers, 0))
        d->responder->writeBody(QByteArray());
}

void HttpReply::sendTruncated(int status, const HttpHeaders &headers, const QByteArray &body)
{
    if (!begin(status, headers, body.size()))
        return;
    // Writes half the body, rounded down: a 100-byte body announces 100 and writes 50. The flush
    // pushes those bytes out before abort cuts the connection.
    d->responder->writeBody(body.left(body.size() / 2));
    d->socket->flush();
    d->socket->abort();
}

} // namespace vexo::backend
