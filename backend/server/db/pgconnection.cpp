/*
 * Wraps one libpq connection. open connects synchronously, and exec and execScript run a statement
 * and turn the libpq result into a PgResult holding copies of the column names, cells and error
 * fields. takeNotifications collects pending LISTEN notifications. A missing connection or a null
 * result from libpq is returned as a lost-connection error, so callers only need to check ok().
 */
#include "db/pgconnection.h"

#include <libpq-fe.h>

#include <vector>

namespace vexo::backend {

PgConnection::~PgConnection()
{
    if (m_conn)
        PQfinish(m_conn);
}

bool PgConnection::open(const QByteArray &conninfo, QString *error)
{
    // Reopening closes the previous connection first, so a second open replaces it.
    if (m_conn)
        PQfinish(m_conn);
    m_conn = PQconnectdb(conninfo.constData());
    if (PQstatus(m_conn) == CONNECTION_OK)
        return true;
    if (error)
        *error = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    // libpq returns a connection object even on failure; it is freed after its message is copied,
    // and the pointer is cleared so isOpen and exec see no connection.
    PQfinish(m_conn);
    m_conn = nullptr;
    return false;
}

bool PgConnection::isOpen() const
{
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

PgResult PgConnection::fromResult(pg_result *result)
{
    PgResult out;
    const auto status = PQresultStatus(result);
    // Only these two statuses count as success; any other status, such as the one for an empty
    // query, is turned into an error.
    out.m_ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!out.m_ok) {
        out.m_error.sqlstate = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        out.m_error.message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
        out.m_error.detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL);
        out.m_error.hint = PQresultErrorField(result, PG_DIAG_MESSAGE_HINT);
        if (out.m_error.message.isEmpty())
            out.m_error.message = QByteArray(PQresultErrorMessage(result)).trimmed();
        // Errors raised by libpq itself may carry no SQLSTATE; they get 08000, the
        // connection-exception class, so every error has a code.
        if (out.m_error.sqlstate.isEmpty())
            out.m_error.sqlstate = "08000";
    } else {
        const int columns = PQnfields(result);
        for (int c = 0; c < columns; ++c)
            out.m_columns.append(PQfname(result, c));
        const int rows = PQntuples(result);
        out.m_rows.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            QList<QByteArray> row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                // SQL NULL becomes a default-constructed QByteArray; other values are copied with
                // their reported length.
                if (PQgetisnull(result, r, c))
                    row.append(QByteArray());
                else
                    row.append(QByteArray(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
            }
            out.m_rows.append(row);
        }
        // PQcmdTuples is empty for commands without a row count, and toInt turns that into 0.
        out.m_affected = QByteArray(PQcmdTuples(result)).toInt();
    }
    // The libpq result is freed here, so a PgResult holds only its own copies.
    PQclear(result);
    return out;
}

PgResult PgConnection::connectionLost()
{
    PgResult out;
    out.m_error = {"08006", "database connection lost", {}, {}};
    return out;
}

PgResult PgConnection::exec(const QByteArray &sql, const PgParams &params)
{
    if (!m_conn)
        return connectionLost();
    std::vector<const char *> values;
    std::vector<int> lengths;
    values.reserve(params.size());
    lengths.reserve(params.size());
    for (const auto &p : params) {
        // An empty optional is sent as SQL NULL; the type and format arrays are null, so every
        // parameter goes as text with its type inferred by the server.
        values.push_back(p ? p->constData() : nullptr);
        lengths.push_back(p ? int(p->size()) : 0);
    }
    PGresult *result = PQexecParams(m_conn, sql.constData(), int(params.size()), nullptr,
                                    values.data(), lengths.data(), nullptr, 0);
    if (!result)
        return connectionLost();
    return fromResult(result);
}

PgResult PgConnection::execScript(const QByteArray &sql)
{
    if (!m_conn)
        return connectionLost();
    PGresult *result = PQexec(m_conn, sql.constData());
    if (!result)
        return connectionLost();
    return fromResult(result);
}

int PgConnection::socket() const
{
    return m_conn ? PQsocket(m_conn) : -1;
}

QList<QPair<QByteArray, QByteArray>> PgConnection::takeNotifications()
{
    QList<QPair<QByteArray, QByteArray>> out;
    // PQconsumeInput reads whatever has arrived on the socket; if the read fails, no notifications
    // are returned.
    if (!m_conn || !PQconsumeInput(m_conn))
        return out;
    while (PGnotify *n = PQnotifies(m_conn)) {
        // Each pair holds the channel name and the payload.
        out.append({QByteArray(n->relname), QByteArray(n->extra)});
        PQfreemem(n);
    }
    return out;
}

QByteArray quoteIdent(const QByteArray &name)
{
    QByteArray out = "\"";
    for (char ch : name) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    out += '"';
    return out;
}

} // namespace vexo::backend
