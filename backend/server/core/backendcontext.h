#pragma once
// What every route module gets at start-up: the router to add routes to, the database,
// the keys, the fault switches, the request counts, the server's settings and the HTTP server itself (for
// modules that take WebSocket connections).

#include "core/faults.h"
#include "core/keys.h"
#include "core/requestcounter.h"
#include "db/database.h"
#include "http/router.h"

#include <QString>

class QAbstractHttpServer;

namespace vexo::backend {

struct BackendConfig {
    QString dataDir;              ///< keys, stored files, logs
    QString sqlDir;               ///< migrations, applied in file-name order
    bool autoConfirm = true;      ///< sign-up signs the user in at once
    qint64 accessTokenSeconds = 3600;
    qint64 refreshReuseSeconds = 10; ///< a just-rotated refresh token still works this long
    qint64 maxBodyBytes = 50LL * 1024 * 1024;
    int seedScale = 0;            ///< --scale N: regenerate the demo ERP data at N times its size
    bool legacySingularWording = false; ///< PGRST116 texts of PostgREST before 11.2
};

struct BackendContext {
    BackendConfig config;
    BackendKeys keys;
    Database db;
    Router router;
    Faults faults;
    RequestCounter requests;
    QString baseUrl;              ///< http://127.0.0.1:PORT once listening
    QAbstractHttpServer *server = nullptr;
};

} // namespace vexo::backend
