#pragma once
// What the ERP gateway, the report server and the webhook share: the gateway token check,
// the company behind a route segment, and how a database refusal becomes an HTTP answer.

#include "core/backendcontext.h"

#include <optional>

namespace vexo::backend::erp {

/// Answers 401 and returns false unless the request carries
/// `Authorization: Bearer <gateway token>`.
bool requireGatewayToken(const BackendContext &ctx, const HttpRequest &request, HttpReply &reply);

/// The company whose gateway route segment is `rota`; nullopt for an unknown route.
std::optional<int> companyOfRoute(BackendContext &ctx, const QString &rota);

/// Answers 404 for an unknown route segment.
void replyUnknownRoute(HttpReply &reply, const QString &rota);

/// Answers a failed statement: malformed input (SQLSTATE 22023) 400, refused (42501) 403,
/// anything else 500 without the database's wording.
void replyWithDbError(HttpReply &reply, const PgError &error);

/// Sends a JSON text built by the database unchanged.
void replyJsonText(HttpReply &reply, const QByteArray &json);

} // namespace vexo::backend::erp
