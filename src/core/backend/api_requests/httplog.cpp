/*
 * Defines the vexo.http logging category that the header declares.
 */
#include "backend/api_requests/httplog.h"

namespace vexo {
Q_LOGGING_CATEGORY(lcHttp, "vexo.http")
}
