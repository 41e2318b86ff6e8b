/*
 * Builds the run's private database by going through the postgres maintenance database over the
 * cluster's socket folder. create must be called first. It creates the database, then opens the
 * admin connection, migrates, opens the API connection and loads the fixture, in that order. Once
 * creation has succeeded, the destructor drops the database. execAs runs SQL under one of the
 * identities built by user or anonymous.
 */
#include "erptestdatabase.h"

#include "db/migrations.h"

#include <QCoreApplication>
#include <QFile>

namespace vexo::test {

using namespace vexo::backend;

namespace {
QString clusterSocketDir()
{
    // VEXO_DATA_DIR overrides the built-in data folder, and the cluster's sockets live in its run
    // subfolder.
    QString dataDir = qEnvironmentVariable("VEXO_DATA_DIR");
    if (dataDir.isEmpty())
        dataDir = QStringLiteral(VEXO_DEFAULT_DATA_DIR);
    return dataDir + QStringLiteral("/run");
}

PgResult onMaintenanceDb(const QString &socketDir, const QByteArray &sql, QString *error)
{
    PgConnection conn;
    // host names a directory, which libpq reads as a Unix socket folder rather than a network
    // host.
    const QByteArray info = "host='" + socketDir.toUtf8() + "' port=" + QByteArray::number(ErpTestDatabase::kPort)
                            + " dbname=postgres user=postgres";
    // When the open fails, the caller gets a default PgResult and the reason in error.
    if (!conn.open(info, error))
        return {};
    return conn.exec(sql);
}
} // namespace

// The name ends in the process id, for example vexo_erp_test_4242, so concurrent runs get separate
// databases.
ErpTestDatabase::ErpTestDatabase()
    : m_name(QStringLiteral("vexo_erp_test_%1").arg(QCoreApplication::applicationPid())),
      m_socketDir(clusterSocketDir())
{
}

ErpTestDatabase::~ErpTestDatabase()
{
    if (!m_created)
        return;
    QString error;
    // m_db's connections are still open here, since members are destroyed after this body, and
    // with (force) drops the database regardless. Any error is ignored.
    onMaintenanceDb(m_socketDir, "drop database if exists " + m_name.toUtf8() + " with (force)", &error);
}

bool ErpTestDatabase::create(QString *error)
{
    const PgResult created = onMaintenanceDb(m_socketDir, "create database " + m_name.toUtf8(), error);
    if (!created.ok()) {
        // error must not be null. If a failed exec left it empty, it gets the server's message,
        // and then the message is wrapped with the socket folder and a start hint.
        if (error->isEmpty())
            *error = QString::fromUtf8(created.error().message);
        *error = QStringLiteral("cannot create a database in the local backend's cluster (%1): %2 "
                                "(start it with scripts/backend start)").arg(m_socketDir, *error);
        return false;
    }
    // This is set before migrating, so a later failure still has the destructor drop the
    // half-built database.
    m_created = true;
    if (!m_db.open(m_socketDir, kPort, m_name, error)
        || !applyMigrations(m_db.admin(), QStringLiteral(VEXO_SOURCE_DIR "/backend/db"), error)
        || !m_db.openApi(error))
        return false;
    QFile fixture(QStringLiteral(VEXO_SOURCE_DIR "/tests/backend_erp/fixture.sql"));
    if (!fixture.open(QIODevice::ReadOnly)) {
        *error = fixture.errorString();
        return false;
    }
    const PgResult loaded = m_db.admin().execScript(fixture.readAll());
    if (!loaded.ok()) {
        *error = QStringLiteral("fixture.sql: ") + QString::fromUtf8(loaded.error().message);
        return false;
    }
    return true;
}

RequestIdentity ErpTestDatabase::user(const QByteArray &uid)
{
    RequestIdentity who;
    who.role = "authenticated";
    who.claims = {{"sub", uid.toStdString()}, {"role", "authenticated"}};
    return who;
}

RequestIdentity ErpTestDatabase::anonymous()
{
    RequestIdentity who;
    who.role = "anon";
    who.claims = {{"role", "anon"}};
    return who;
}

PgResult ErpTestDatabase::execAs(const RequestIdentity &who, const QByteArray &sql, const PgParams &params)
{
    // If the transaction does not start, a default-constructed PgResult is returned without
    // running sql.
    ApiTransaction transaction(m_db, who);
    if (!transaction.started())
        return {};
    return transaction.exec(sql, params);
}

} // namespace vexo::test
