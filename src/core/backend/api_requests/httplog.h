#pragma once
// Logging category of the HTTP call layer. Lines name the call, method, address without
// its query, and status; never a header value, since those carry keys and tokens.

#include <QLoggingCategory>

namespace vexo {
Q_DECLARE_LOGGING_CATEGORY(lcHttp)
}
