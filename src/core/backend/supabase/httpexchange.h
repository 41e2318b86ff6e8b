#pragma once
// One HTTP exchange on the shared QNetworkAccessManager, as a future that always completes
// with a response (status -1 for a transport failure), plus the readers that turn a failed
// response of each service into a BackendError.

#include "backend/supabase/backenderror.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QString>

namespace vexo {

struct HttpResponse
{
    int status = -1; // -1: no HTTP answer
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QString transportError; // set when status is -1

    bool succeeded() const { return status >= 200 && status < 300; }
    // Case-insensitive header lookup; empty when absent.
    QByteArray header(const QByteArray &name) const;
};

// Sends `body` with `method` ("GET", "POST", "PATCH", ...). The shared request defaults
// (timeout, user agent) are applied here.
QFuture<HttpResponse> sendHttp(QNetworkRequest request, const QByteArray &method,
                               const QByteArray &body = QByteArray());

// Failure readers. Each one handles the transport and 5xx cases the same way and reads the
// service's own error body for the rest; none of them copies a raw body into the message.
BackendError authErrorFrom(const HttpResponse &response);
BackendError restErrorFrom(const HttpResponse &response);
BackendError storageErrorFrom(const HttpResponse &response);

} // namespace vexo
