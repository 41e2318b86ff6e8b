#pragma once
// The eight app settings for this server's address, as `KEY=value` lines named like the
// environment variables the app reads, so a shell can `eval` them.

#include "core/backendcontext.h"

namespace vexo::backend {

QByteArray appSettingsLines(const BackendContext &ctx);

/// Writes the lines to `path` with owner-only permissions (they hold keys).
bool writeAppSettings(const BackendContext &ctx, const QString &path, QString *error);

} // namespace vexo::backend
