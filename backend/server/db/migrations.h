#pragma once
// Applies the SQL files of a folder in file-name order, each once, each in its own
// transaction, and records them (name and SHA-256) in vexo_meta.migrations. A file that
// changed after it was applied stops the start: its effects are already in the data, so
// the fix is a new file, or `scripts/backend reset` while developing.

#include <QString>

namespace vexo::backend {

class PgConnection;

/// Returns false and sets `error` (naming the file) when a file fails or changed.
bool applyMigrations(PgConnection &admin, const QString &sqlDir, QString *error);

} // namespace vexo::backend
