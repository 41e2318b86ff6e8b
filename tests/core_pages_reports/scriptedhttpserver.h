#pragma once
// A loopback HTTP server for page-model tests: answers each request by the latest route
// whose path prefix matches the request target (so a test can override a general one), records every target in order, and
// answers 599 to a request no route expects (and records it as unexpected), so a test
// that checks `unexpected` fails on any request it did not plan for.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

class ScriptedHttpServer : public QObject
{
public:
    struct Route
    {
        QByteArray pathPrefix;
        int status = 200;
        QByteArray contentType;
        QByteArray body;
    };

    ScriptedHttpServer();

    QString baseUrl() const; // "http://127.0.0.1:<port>"
    // A later route takes precedence over an earlier one.
    void route(const QByteArray &pathPrefix, int status, const QByteArray &contentType, const QByteArray &body);

    QStringList targets;    // "GET /rel/rota/rel8050?RCA=1"
    QStringList unexpected; // the same, for requests no route matched

private:
    void onData(QTcpSocket *socket);

    QTcpServer m_server;
    QList<Route> m_routes;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
