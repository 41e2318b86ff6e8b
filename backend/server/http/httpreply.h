#pragma once
// The answer side of a request. Copies share one responder, so a handler may answer later
// (after a timer, a database notification); an answer for a client that has gone away is
// dropped instead of being written to a dead socket.

#include "kit/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>

#include <memory>
#include <optional>

class QHttpServerResponder;
class QTcpSocket;

namespace vexo::backend {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

class HttpReply
{
public:
    explicit HttpReply(QHttpServerResponder &&responder);

    /// Writes the whole answer; later calls are ignored.
    void send(int status, const HttpHeaders &headers, const QByteArray &body);
    void sendJson(int status, const vexo::Json &body, HttpHeaders headers = {});
    void sendEmpty(int status, const HttpHeaders &headers = {});
    /// Announces the full length, writes only part of the body and drops the connection
    /// (a fault the client's error handling must survive).
    void sendTruncated(int status, const HttpHeaders &headers, const QByteArray &body);

    bool sent() const;
    bool clientGone() const;

private:
    struct State;
    bool begin(int status, const HttpHeaders &headers, qsizetype length);
    std::shared_ptr<State> d;
};

} // namespace vexo::backend
