#include "db/database.h"

namespace vexo::backend {

bool isApiRole(const QByteArray &role)
{
    return role == "anon" || role == "authenticated" || role == "service_role";
}

QByteArray Database::conninfo(const QByteArray &user) const
{
    // Values are quoted per libpq rules; the folder may hold spaces.
    const auto quote = [](const QByteArray &v) {
        QByteArray out = "'";
        for (char c : v) {
            if (c == '\'' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + "'";
    };
    return "host=" + quote(m_socketDir.toUtf8()) + " port=" + QByteArray::number(m_port)
        + " dbname=" + quote(m_dbName.toUtf8()) + " user=" + quote(user)
        + " application_name=vexo-backend";
}

bool Database::open(const QString &socketDir, int port, const QString &dbName, QString *error)
{
    m_socketDir = socketDir;
    m_port = port;
    m_dbName = dbName;
    return m_admin.open(conninfo("postgres"), error);
}

bool Database::openApi(QString *error)
{
    return m_api.open(conninfo("authenticator"), error);
}

ApiTransaction::ApiTransaction(Database &db, const RequestIdentity &who)
    : m_conn(db.api())
{
    if (!isApiRole(who.role)) {
        m_startError = {"42501", "role \"" + who.role + "\" is not allowed", {}, {}};
        return;
    }
    auto begin = m_conn.exec("BEGIN");
    if (!begin.ok()) {
        m_startError = begin.error();
        return;
    }
    m_started = true;
    // SET ROLE takes no parameters; the role comes from the fixed list checked above.
    auto role = m_conn.exec("SET LOCAL ROLE " + quoteIdent(who.role));
    const QByteArray claims = QByteArray::fromStdString(who.claims.dump());
    const QByteArray sub = who.claims.contains("sub") && who.claims["sub"].is_string()
        ? QByteArray::fromStdString(who.claims["sub"].get<std::string>()) : QByteArray();
    auto config = role.ok()
        ? m_conn.exec("SELECT set_config('request.jwt.claims', $1, true),"
                      " set_config('request.jwt.claim.sub', $2, true),"
                      " set_config('request.jwt.claim.role', $3, true)",
                      {claims, sub, who.role})
        : role;
    if (!config.ok()) {
        m_startError = config.error();
        m_conn.exec("ROLLBACK");
        m_finished = true;
        m_started = false;
    }
}

ApiTransaction::~ApiTransaction()
{
    if (m_started && !m_finished)
        m_conn.exec("ROLLBACK");
}

PgResult ApiTransaction::exec(const QByteArray &sql, const PgParams &params)
{
    return m_conn.exec(sql, params);
}

PgResult ApiTransaction::commit()
{
    m_finished = true;
    return m_conn.exec("COMMIT");
}

} // namespace vexo::backend
