#pragma once
// REST errors as PostgREST writes them: {code, details, hint, message}, with the HTTP
// status derived from the SQLSTATE the same way.

#include "db/pgconnection.h"
#include "http/httpreply.h"

#include <QString>

namespace vexo::backend {

struct RestError {
    int status = 400;
    QString code;
    QString message;
    QString details; ///< null in the body when empty
    QString hint;    ///< null in the body when empty
};

/// Maps a database error; `userToken` tells 403 (signed in) from 401 (anonymous) on 42501.
RestError restErrorFrom(const PgError &error, bool userToken);

void sendRestError(HttpReply &reply, const RestError &error, HttpHeaders headers = {});

} // namespace vexo::backend
