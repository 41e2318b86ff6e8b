#pragma once
// A private database in the local backend's running cluster for one test run: created
// with every migration of backend/db plus fixture.sql, dropped again at the end, so the
// tests never touch the data the app and the other suites use.

#include "db/database.h"

#include <QString>

namespace vexo::test {

class ErpTestDatabase
{
public:
    ErpTestDatabase();
    ~ErpTestDatabase();
    ErpTestDatabase(const ErpTestDatabase &) = delete;
    ErpTestDatabase &operator=(const ErpTestDatabase &) = delete;

    /// Creates the database and loads migrations and fixture; false with `error` on failure.
    bool create(QString *error);

    const QString &name() const { return m_name; }
    /// Socket folder of the cluster ($VEXO_DATA_DIR/run).
    const QString &socketDir() const { return m_socketDir; }
    static constexpr int kPort = 5432;

    /// Superuser and API connections to the private database.
    backend::Database &db() { return m_db; }

    /// The identity a signed-in user's request runs as.
    static backend::RequestIdentity user(const QByteArray &uid);
    static backend::RequestIdentity anonymous();

    /// Runs `sql` as `who` in a transaction that is rolled back afterwards.
    backend::PgResult execAs(const backend::RequestIdentity &who, const QByteArray &sql,
                             const backend::PgParams &params = {});

    /// The fixture's users.
    static constexpr char kUserA[] = "00000000-0000-0000-0000-00000000000a"; ///< company 91
    static constexpr char kUserB[] = "00000000-0000-0000-0000-00000000000b"; ///< company 92
    static constexpr char kUserC[] = "00000000-0000-0000-0000-00000000000c"; ///< company 93
    static constexpr char kUserD[] = "00000000-0000-0000-0000-00000000000d"; ///< no company

private:
    QString m_name;
    QString m_socketDir;
    backend::Database m_db;
    bool m_created = false;
};

} // namespace vexo::test
