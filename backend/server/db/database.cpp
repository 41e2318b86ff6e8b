/*
 * Opens the two connections with connection strings built from the socket folder, port and
 * database name that open stores, and wraps them in transactions. PgTransaction sends BEGIN when
 * constructed and ROLLBACK when destroyed, unless commit or fail has already ended it.
 * ApiTransaction adds the role switch and claim settings, all local to that transaction, so they
 * end with it.
 */
#include "db/database.h"

namespace vexo::backend {

bool isApiRole(const QByteArray &role)
{
    return role == "anon" || role == "authenticated" || role == "service_role";
}

QByteArray Database::conninfo(const QByteArray &user, const QByteArray &applicationName) const
{
    // Values are quoted per libpq rules; the folder may hold spaces.
    const auto quote = [](const QByteArray &v) {
        QByteArray out = "'";
        for (char c : v) {
            // Single quotes and backslashes get a backslash in front: the value it's becomes
            // 'it\'s'.
            if (c == '\'' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + "'";
    };
    return "host=" + quote(m_socketDir.toUtf8()) + " port=" + QByteArray::number(m_port)
        + " dbname=" + quote(m_dbName.toUtf8()) + " user=" + quote(user)
        + " application_name=" + quote(applicationName) + " options='-c client_min_messages=warning'";
}

bool Database::open(const QString &socketDir, int port, const QString &dbName, QString *error)
{
    m_socketDir = socketDir;
    m_port = port;
    m_dbName = dbName;
    // open must run before openApi, because both build their strings from the folder, port and
    // name stored here.
    return m_admin.open(conninfo("postgres"), error);
}

bool Database::openApi(QString *error)
{
    return m_api.open(conninfo("authenticator"), error);
}

PgTransaction::PgTransaction(PgConnection &conn)
    : m_conn(conn)
{
    const auto begin = m_conn.exec("BEGIN");
    m_started = begin.ok();
    if (!m_started)
        m_startError = begin.error();
}

PgTransaction::~PgTransaction()
{
    if (m_started && !m_finished)
        m_conn.exec("ROLLBACK");
}

void PgTransaction::fail(const PgError &error)
{
    m_startError = error;
    if (m_started && !m_finished)
        m_conn.exec("ROLLBACK");
    // After fail, the transaction counts as not started and finished, so the destructor sends no
    // second ROLLBACK and error() returns the stored error.
    m_started = false;
    m_finished = true;
}

PgResult PgTransaction::exec(const QByteArray &sql, const PgParams &params)
{
    return m_conn.exec(sql, params);
}

PgResult PgTransaction::commit()
{
    // It is marked finished before COMMIT runs, so even a failed commit is not followed by a
    // ROLLBACK from the destructor.
    m_finished = true;
    return m_conn.exec("COMMIT");
}

ApiTransaction::ApiTransaction(Database &db, const RequestIdentity &who)
    : PgTransaction(db.api())
{
    if (!started())
        return;
    if (!isApiRole(who.role)) {
        fail({"42501", "role \"" + who.role + "\" is not allowed", {}, {}});
        return;
    }
    // SET ROLE takes no parameters; the role comes from the fixed list checked above.
    auto result = exec("SET LOCAL ROLE " + quoteIdent(who.role));
    const QByteArray claims = QByteArray::fromStdString(who.claims.dump());
    // sub is taken only when the claim exists and is a string.
    const QByteArray sub = who.claims.contains("sub") && who.claims["sub"].is_string()
        ? QByteArray::fromStdString(who.claims["sub"].get<std::string>()) : QByteArray();
    if (result.ok()) {
        result = exec("SELECT set_config('request.jwt.claims', $1, true),"
                      " set_config('request.jwt.claim.sub', $2, true),"
                      " set_config('request.jwt.claim.role', $3, true)",
                      {claims, sub, who.role});
    }
    // A failure of either step rolls back through fail and leaves started() false for the caller.
    if (!result.ok())
        fail(result.error());
}

} // namespace vexo::backend
