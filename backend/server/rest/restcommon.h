#pragma once
// Steps every /rest/v1 request shares: who it runs as (with PostgREST's JWT errors), the
// schema headers, the singular media type and the Content-Range of an answer.

#include "core/backendcontext.h"
#include "rest/resterror.h"

#include <optional>

namespace vexo::backend {

/// The caller's identity, or a 401 already sent for a bad or expired token.
std::optional<RequestIdentity> restIdentity(const BackendContext &ctx, const HttpRequest &request, HttpReply &reply);

/// False (406 sent) when Accept-Profile/Content-Profile names a schema other than public.
bool checkRestProfile(const HttpRequest &request, HttpReply &reply);

/// True when the client asked for one JSON object instead of an array.
bool wantsSingular(const HttpRequest &request);

/// The 406 for a singular request whose result has `rows` rows.
RestError singularError(const BackendContext &ctx, qint64 rows);

/// "first-last/total" ("*" for an unknown total; "*/total" when empty).
QByteArray contentRange(qint64 offset, qint64 rows, std::optional<qint64> total);

/// Sends a JSON array text, or its only element as an object when singular.
void sendRows(HttpReply &reply, int status, const QByteArray &arrayText, bool singular, HttpHeaders headers);

} // namespace vexo::backend
