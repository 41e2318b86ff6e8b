#pragma once
// The HTTP front door. Every request is counted (see RequestCounter) and passes, in
// order: the body size limit, the fault switches, the project-key check of the service
// prefixes, then the router. WebSocket upgrades are accepted only on the realtime path.

#include <QAbstractHttpServer>

namespace vexo::backend {

struct BackendContext;
class HttpRequest;
class HttpReply;

class HttpServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    static constexpr const char *kRealtimePath = "/realtime/v1/websocket";

    explicit HttpServer(BackendContext &context, QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void route(HttpRequest &request, HttpReply &reply);
    BackendContext &m_ctx;
};

} // namespace vexo::backend
