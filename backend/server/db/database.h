#pragma once
// The server's connections to its cluster: one as the superuser for migrations, the auth
// tables and other work of the server itself, one as the `authenticator` login role that
// every API request runs through after switching to the caller's role.

#include "db/pgconnection.h"
#include "kit/json.h"

#include <QString>

namespace vexo::backend {

/// Who a request runs as: the database role taken from the JWT and the JWT's claims.
struct RequestIdentity {
    QByteArray role = "anon"; ///< one of anon, authenticated, service_role
    vexo::Json claims = vexo::Json::object();
    bool hasUserToken() const { return role == "authenticated"; }
};

/// True for the three roles a request may run as.
bool isApiRole(const QByteArray &role);

class Database
{
public:
    /// Connects the superuser connection to database `dbName` through the socket folder.
    bool open(const QString &socketDir, int port, const QString &dbName, QString *error);
    /// Connects the API connection; the `authenticator` role exists once migrations ran.
    bool openApi(QString *error);

    /// The superuser connection: migrations, auth, storage metadata, realtime lookups.
    PgConnection &admin() { return m_admin; }
    /// The unprivileged connection API requests run on (see ApiTransaction).
    PgConnection &api() { return m_api; }

    /// libpq connection string for a given user, used for the listening connections too;
    /// `applicationName` tells the sessions apart in pg_stat_activity.
    QByteArray conninfo(const QByteArray &user, const QByteArray &applicationName = "vexo-backend") const;

private:
    QString m_socketDir;
    int m_port = 0;
    QString m_dbName;
    PgConnection m_admin;
    PgConnection m_api;
};

/// A transaction on one connection, rolled back unless commit() is called, so an error
/// or a refused result keeps nothing.
class PgTransaction
{
public:
    explicit PgTransaction(PgConnection &conn);
    ~PgTransaction();
    PgTransaction(const PgTransaction &) = delete;
    PgTransaction &operator=(const PgTransaction &) = delete;

    /// False when the transaction could not start; error() says why.
    bool started() const { return m_started; }
    const PgError &error() const { return m_startError; }

    PgResult exec(const QByteArray &sql, const PgParams &params = {});
    /// Commits; returns the commit's result (a deferred constraint may still fail here).
    PgResult commit();

protected:
    void fail(const PgError &error);

private:
    PgConnection &m_conn;
    bool m_started = false;
    bool m_finished = false;
    PgError m_startError;
};

/// A transaction on the API connection that runs as the caller's role with its claims set
/// the way PostgREST does (`request.jwt.claims`, read by auth.uid() and row-level rules).
class ApiTransaction : public PgTransaction
{
public:
    ApiTransaction(Database &db, const RequestIdentity &who);
};

} // namespace vexo::backend
