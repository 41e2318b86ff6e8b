#pragma once
// Prints a prepared request the way it will go on the wire (method and address, headers in
// order, blank line, body) with credentials redacted, for `vexo-call --dry-run`. The
// catalogue's calls all carry text bodies, so multipart bodies are not printed.

#include "backend/api_requests/preparedrequest.h"

#include <QString>

namespace vexo {

// A header value fit to print: the values of "apikey" and "Authorization" (any case) are
// replaced by "[redacted]", keeping an authorisation scheme word such as "Bearer".
QString printableHeaderValue(const QString &name, const QString &value);

QString printRequest(const PreparedRequest &request);

} // namespace vexo
