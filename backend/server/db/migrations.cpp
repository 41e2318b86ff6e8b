/*
 * Brings the schema up to date at start by running each SQL file of a folder that is not yet
 * recorded, then recording its name and SHA-256. Files already recorded are compared by hash and
 * skipped, and a mismatch stops the run. Each new file runs between BEGIN and COMMIT together with
 * the insert of its record, so a failure leaves neither its changes nor its record.
 */
#include "db/migrations.h"

#include "db/pgconnection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace vexo::backend {

bool applyMigrations(PgConnection &admin, const QString &sqlDir, QString *error)
{
    // Several statements in one text go through execScript, which takes no parameters; the same
    // holds for each migration file below.
    const auto setup = admin.execScript(
        "CREATE SCHEMA IF NOT EXISTS vexo_meta;"
        "CREATE TABLE IF NOT EXISTS vexo_meta.migrations ("
        " name text PRIMARY KEY, sha256 text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now())");
    if (!setup.ok()) {
        *error = QStringLiteral("cannot prepare the migration table: %1").arg(QString::fromUtf8(setup.error().message));
        return false;
    }
    QDir dir(sqlDir);
    // Sorted by file name, so order comes from the name alone: 10_a.sql runs before 2_b.sql unless
    // numbers are zero-padded.
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        *error = QStringLiteral("no SQL files in %1").arg(sqlDir);
        return false;
    }
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(file.fileName());
            return false;
        }
        const QByteArray sql = file.readAll();
        const QByteArray sha = QCryptographicHash::hash(sql, QCryptographicHash::Sha256).toHex();
        const auto known = admin.exec("SELECT sha256 FROM vexo_meta.migrations WHERE name = $1", {name.toUtf8()});
        if (!known.ok()) {
            *error = QString::fromUtf8(known.error().message);
            return false;
        }
        // name is the primary key, so at most one row comes back.
        if (known.rowCount() == 1) {
            if (known.value(0, 0) != sha) {
                *error = QStringLiteral("%1 changed after it was applied; add a new migration instead, "
                                        "or run `scripts/backend reset` to rebuild the database").arg(name);
                return false;
            }
            continue;
        }
        admin.exec("BEGIN");
        auto applied = admin.execScript(sql);
        if (applied.ok())
            applied = admin.exec("INSERT INTO vexo_meta.migrations(name, sha256) VALUES ($1, $2)", {name.toUtf8(), sha});
        if (applied.ok())
            applied = admin.exec("COMMIT");
        if (!applied.ok()) {
            // ROLLBACK closes the aborted transaction, so the connection is not left inside it
            // after the failure.
            admin.exec("ROLLBACK");
            const auto &e = applied.error();
            *error = QStringLiteral("%1 failed: %2%3").arg(name, QString::fromUtf8(e.message),
                                                         e.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(QString::fromUtf8(e.detail)));
            return false;
        }
        qInfo("applied migration %s", qPrintable(name));
    }
    return true;
}

} // namespace vexo::backend
