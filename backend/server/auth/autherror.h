#pragma once
// Auth error bodies in the form the caller asked for: with `X-Supabase-Api-Version:
// 2024-01-01` (what current clients send) the string code and message, echoing the header;
// otherwise the older {"code": status, "error_code", "msg"}. The code also goes into
// `x-sb-error-code`.

#include "http/httpreply.h"
#include "http/httprequest.h"

namespace vexo::backend {

void sendAuthError(const HttpRequest &request, HttpReply &reply, int status, const char *code,
                   const QString &message, const vexo::Json &extra = vexo::Json::object());

/// Headers every auth answer carries (the API version echo when the request had it).
HttpHeaders authHeaders(const HttpRequest &request);

} // namespace vexo::backend
