/*
 * Turns database errors into PostgREST-shaped JSON replies. restErrorFrom copies the SQLSTATE,
 * message, detail and hint and picks the HTTP status; sendRestError writes the body, with empty
 * details and hint sent as null.
 */
#include "rest/resterror.h"

namespace vexo::backend {

RestError restErrorFrom(const PgError &error, bool userToken)
{
    RestError out;
    out.code = QString::fromUtf8(error.sqlstate);
    out.message = QString::fromUtf8(error.message);
    out.details = QString::fromUtf8(error.detail);
    out.hint = QString::fromUtf8(error.hint);
    const QByteArray &s = error.sqlstate;
    // 23505 and 23503 (unique and foreign key violations) give 409; 42501 gives 403 or 401; 42P01
    // and 42883 (undefined table or function) give 404; class 08, 53300 and 57P01 give 503; class
    // 25 gives 500; everything else gives 400.
    if (s == "23505" || s == "23503")
        out.status = 409;
    else if (s == "42501")
        out.status = userToken ? 403 : 401;
    else if (s == "42P01" || s == "42883")
        out.status = 404;
    else if (s.startsWith("08") || s == "53300" || s == "57P01")
        out.status = 503;
    else if (s.startsWith("25"))
        out.status = 500;
    else
        out.status = 400;
    return out;
}

void sendRestError(HttpReply &reply, const RestError &error, HttpHeaders headers)
{
    const auto orNull = [](const QString &text) {
        return text.isEmpty() ? vexo::Json(nullptr) : vexo::Json(text.toStdString());
    };
    reply.sendJson(error.status, {{"code", error.code.toStdString()}, {"details", orNull(error.details)},
                                  {"hint", orNull(error.hint)}, {"message", error.message.toStdString()}},
                   headers);
}

} // namespace vexo::backend
