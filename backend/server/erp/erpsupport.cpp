/*
 * Holds the checks and replies the ERP routes share: token comparison, route-to-company lookup and
 * the mapping of database errors to HTTP statuses.
 */
#include "erp/erpsupport.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace vexo::backend::erp {

namespace {
// Compares digests so the time taken says nothing about how much of the token matched.
bool sameSecret(const QByteArray &given, const QByteArray &expected)
{
    const QByteArray key = QByteArrayLiteral("vexo-gateway-token-check");
    // Both sides are hashed with the same fixed key and the digests compared. An empty configured
    // token rejects every request, even one with an empty token.
    return !expected.isEmpty()
           && QMessageAuthenticationCode::hash(given, key, QCryptographicHash::Sha256)
                  == QMessageAuthenticationCode::hash(expected, key, QCryptographicHash::Sha256);
}
} // namespace

bool requireGatewayToken(const BackendContext &ctx, const HttpRequest &request, HttpReply &reply)
{
    if (sameSecret(request.bearerToken(), ctx.keys.gatewayToken))
        return true;
    reply.sendJson(401, {{"message", "token do gateway ausente ou inválido"}});
    return false;
}

std::optional<int> companyOfRoute(BackendContext &ctx, const QString &rota)
{
    const PgResult result = ctx.db.admin().exec("select erp.empresa_da_rota($1)", {rota.toUtf8()});
    // A failed statement is treated like an unknown route, so callers answer 404 rather than a
    // database error.
    if (!result.ok() || result.scalar().isNull())
        return std::nullopt;
    return result.scalar().toInt();
}

void replyUnknownRoute(HttpReply &reply, const QString &rota)
{
    reply.sendJson(404, {{"message", "rota desconhecida: " + rota.toStdString()}});
}

void replyWithDbError(HttpReply &reply, const PgError &error)
{
    // Invalid parameter value and invalid text representation are the caller's fault, so the reply
    // shows the database message. Everything unmapped is logged here and hidden behind a generic
    // text.
    if (error.sqlstate == "22023" || error.sqlstate == "22P02") {
        reply.sendJson(400, {{"message", error.message.toStdString()}});
    } else if (error.sqlstate == "42501") {
        reply.sendJson(403, {{"message", error.message.toStdString()}});
    } else {
        qWarning("erp: database error %s: %s", error.sqlstate.constData(), error.message.constData());
        reply.sendJson(500, {{"message", "erro interno do servidor"}});
    }
}

void replyJsonText(HttpReply &reply, const QByteArray &json)
{
    reply.send(200, {{"Content-Type", "application/json; charset=utf-8"}}, json);
}

} // namespace vexo::backend::erp
