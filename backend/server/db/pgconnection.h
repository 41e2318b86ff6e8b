#pragma once
// A thin synchronous wrapper over one libpq connection. The server is single-threaded and
// talks to a private cluster over a Unix socket, so blocking for a query is the simple and
// predictable choice; every statement takes its values as bound parameters.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct pg_conn;
struct pg_result;

namespace vexo::backend {

/// A bound parameter; std::nullopt is SQL NULL.
using PgParam = std::optional<QByteArray>;
using PgParams = QList<PgParam>;

/// The error fields PostgreSQL reports, kept apart so REST errors can carry them as they are.
struct PgError {
    QByteArray sqlstate;
    QByteArray message;
    QByteArray detail;
    QByteArray hint;
};

/// The result of one statement: rows of text values, or the error.
class PgResult
{
public:
    PgResult() = default;
    bool ok() const { return m_ok; }
    const PgError &error() const { return m_error; }
    int rowCount() const { return m_rows.size(); }
    int columnCount() const { return m_columns.size(); }
    const QList<QByteArray> &columns() const { return m_columns; }
    /// Text value of a cell; a null QByteArray when the cell is SQL NULL.
    QByteArray value(int row, int column) const { return m_rows.at(row).at(column); }
    bool isNull(int row, int column) const { return m_rows.at(row).at(column).isNull(); }
    /// First cell of the first row, or a null QByteArray when there is none.
    QByteArray scalar() const { return m_rows.isEmpty() || m_columns.isEmpty() ? QByteArray() : value(0, 0); }
    /// Rows touched by an INSERT/UPDATE/DELETE.
    int affectedRows() const { return m_affected; }

private:
    friend class PgConnection;
    bool m_ok = false;
    PgError m_error;
    QList<QByteArray> m_columns;
    QList<QList<QByteArray>> m_rows;
    int m_affected = 0;
};

class PgConnection
{
public:
    PgConnection() = default;
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    /// Connects with a libpq keyword/value string; on failure returns false and sets `error`.
    bool open(const QByteArray &conninfo, QString *error);
    bool isOpen() const;

    /// Runs one statement with bound parameters.
    PgResult exec(const QByteArray &sql, const PgParams &params = {});
    /// Runs a script of several statements without parameters (migrations only).
    PgResult execScript(const QByteArray &sql);

    /// The socket, for watching asynchronous notifications.
    int socket() const;
    /// Reads pending input and returns the notifications received as (channel, payload).
    QList<QPair<QByteArray, QByteArray>> takeNotifications();

private:
    static PgResult fromResult(pg_result *result);
    static PgResult connectionLost();
    pg_conn *m_conn = nullptr;
};

/// Quotes an identifier for SQL ("a""b"); the caller still validates it against the catalogue.
QByteArray quoteIdent(const QByteArray &name);

} // namespace vexo::backend
