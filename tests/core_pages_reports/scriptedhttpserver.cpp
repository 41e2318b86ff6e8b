/*
 * Serves scripted HTTP replies on a loopback port that the system picks. The constructor listens
 * on port 0 and connects each accepted socket to onData. onData buffers that socket's bytes until
 * the headers and the Content-Length body have all arrived, then records the method and target. It
 * answers from the first route in m_routes whose prefix matches the target. Because route
 * prepends, the newest matching route wins, and each reply closes its connection.
 */
#include "scriptedhttpserver.h"

#include <QTcpSocket>

ScriptedHttpServer::ScriptedHttpServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Parenting each socket to the server means every socket is deleted with the server,
            // even one that never disconnects.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        }
    });
}

QString ScriptedHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void ScriptedHttpServer::route(const QByteArray &pathPrefix, int status, const QByteArray &contentType,
                               const QByteArray &body)
{
    // Prepending puts the newest route first, so a later, more specific route overrides an
    // earlier, general one with the same prefix.
    m_routes.prepend({pathPrefix, status, contentType, body});
}

void ScriptedHttpServer::onData(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // A request is handled only once the blank line after the headers and the whole body are
    // present. For example, a header end at offset 40 with Content-Length 12 needs 40 + 4 + 12 =
    // 56 bytes. With fewer, onData waits for the next readyRead.
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    qsizetype length = 0;
    for (const QByteArray &line : buffer.left(headerEnd).split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    if (buffer.size() < headerEnd + 4 + length)
        return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    // The buffer is emptied after one request, because each reply closes the connection and no
    // second request can follow on it.
    buffer.clear();
    const QByteArray method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const QString recorded = QString::fromUtf8(method + ' ' + target);
    targets << recorded;

    // A target no route matches gets this 599 answer and is also added to `unexpected`.
    Route answer{{}, 599, "text/plain", "unexpected request"};
    bool matched = false;
    for (const Route &route : std::as_const(m_routes)) {
        if (target.startsWith(route.pathPrefix)) {
            answer = route;
            matched = true;
            break;
        }
    }
    if (!matched)
        unexpected << recorded;
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
    if (!answer.contentType.isEmpty())
        reply += "Content-Type: " + answer.contentType + "\r\n";
    reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n"
           + answer.body;
    socket->write(reply);
    socket->disconnectFromHost();
}
