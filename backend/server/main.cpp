// vexo-backend: applies the migrations, registers every route module and serves the
// backend service, ERP gateway, report server and webhook on one loopback port.

#include "core/backendcontext.h"
#include "core/routemodule.h"
#include "core/settingsfile.h"
#include "db/migrations.h"
#include "http/httpserver.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QDir>
#include <QFile>

using namespace vexo::backend;

namespace {
// Logs the message and exits at once. Code 2 is used for missing options, 3 for failed migrations
// and 1 otherwise.
[[noreturn]] void fail(const QString &message, int code = 1)
{
    qCritical("vexo-backend: %s", qPrintable(message));
    std::exit(code);
}

quint16 listenOnLoopback(HttpServer &server, const QString &portFile, int requested)
{
    int preferred = requested;
    // With no port requested, the previous port is read from the file. A missing file or
    // unreadable content gives 0, which skips straight to any free port.
    if (preferred == 0) {
        QFile file(portFile);
        if (file.open(QIODevice::ReadOnly))
            preferred = file.readAll().trimmed().toInt();
    }
    // Keep the previous port when it is free, so saved app settings stay valid.
    quint16 port = preferred > 0 ? server.listen(QHostAddress::LocalHost, quint16(preferred)) : 0;
    // The fallback to any port applies only when no port was requested. An explicit --port that is
    // taken returns 0, and main then fails. For example, if the file holds 5123 and 5123 is busy,
    // the server listens on a port the system picks and saves that one.
    if (port == 0 && requested == 0)
        port = server.listen(QHostAddress::LocalHost, 0);
    QFile file(portFile);
    if (port != 0 && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(port) + '\n');
    return port;
}
} // namespace

int main(int argc, char **argv)
{
    // A GUI application without a display: the report server draws PDFs, which needs fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexo-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the Vexo Vivor backend parties."));
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("Folder for keys, files and logs."), QStringLiteral("dir"));
    const QCommandLineOption sqlDir(QStringLiteral("sql-dir"), QStringLiteral("Folder of the SQL migrations."), QStringLiteral("dir"), QStringLiteral(VEXO_BACKEND_SQL_DIR));
    const QCommandLineOption pgSocket(QStringLiteral("pg-socket-dir"), QStringLiteral("Socket folder of the PostgreSQL cluster."), QStringLiteral("dir"));
    const QCommandLineOption pgPort(QStringLiteral("pg-port"), QStringLiteral("Port of the PostgreSQL cluster."), QStringLiteral("port"), QStringLiteral("5432"));
    const QCommandLineOption dbName(QStringLiteral("db"), QStringLiteral("Database name."), QStringLiteral("name"), QStringLiteral("vexo"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("HTTP port (0: the previous one if free, else any)."), QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption confirmEmail(QStringLiteral("confirm-email"), QStringLiteral("Sign-up waits for e-mail confirmation instead of signing in."));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Regenerate the demo ERP data at N times its default size (300 N customers)."), QStringLiteral("N"));
    parser.addOptions({dataDir, sqlDir, pgSocket, pgPort, dbName, port, confirmEmail, scale});
    parser.process(app);
    // The data and socket folders have no default; every other option does.
    if (!parser.isSet(dataDir) || !parser.isSet(pgSocket))
        fail(QStringLiteral("--data-dir and --pg-socket-dir are required"), 2);

    BackendContext ctx;
    ctx.config.dataDir = QDir(parser.value(dataDir)).absolutePath();
    ctx.config.sqlDir = parser.value(sqlDir);
    // Sign-up confirms automatically unless --confirm-email is given.
    ctx.config.autoConfirm = !parser.isSet(confirmEmail);
    // An absent --scale gives toInt() == 0.
    ctx.config.seedScale = parser.value(scale).toInt();

    QString error;
    auto keys = BackendKeys::loadOrCreate(ctx.config.dataDir + QStringLiteral("/keys.json"), &error);
    if (!keys)
        fail(error);
    ctx.keys = *keys;

    // The admin connection opens first because the migrations run on it. The API connection is
    // opened only after the migrations have succeeded.
    if (!ctx.db.open(parser.value(pgSocket), parser.value(pgPort).toInt(), parser.value(dbName), &error))
        fail(QStringLiteral("cannot connect to PostgreSQL: %1").arg(error));
    if (!applyMigrations(ctx.db.admin(), ctx.config.sqlDir, &error))
        fail(error, 3);
    if (!ctx.db.openApi(&error))
        fail(QStringLiteral("cannot connect as authenticator: %1").arg(error));

    HttpServer server(ctx);
    // Set before the modules register, so route modules can reach the server through the context.
    ctx.server = &server;
    RouteModule::registerAll(ctx);

    // The base URL and the settings file depend on the port actually bound, so they are built only
    // after listening succeeds.
    const quint16 bound = listenOnLoopback(server, ctx.config.dataDir + QStringLiteral("/port"), parser.value(port).toInt());
    if (bound == 0)
        fail(QStringLiteral("cannot listen on 127.0.0.1"));
    ctx.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(bound);
    if (!writeAppSettings(ctx, ctx.config.dataDir + QStringLiteral("/settings.env"), &error))
        fail(error);
    qInfo("vexo-backend listening on %s", qPrintable(ctx.baseUrl));
    return app.exec();
}
