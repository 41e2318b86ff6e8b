// vexo-vivor: start-up only. The order matters: secrets are redacted from the first log
// line on, the backend session and the persisted state are ready before any QML runs, so
// no screen ever sees a half-loaded state.
#include "app/appstate.h"
#include "app/logredaction.h"
#include "app/settings.h"
#include "backend/api_requests/syncgroup.h"
#include "backend/supabase/futureutil.h"
#include "backend/supabase/supaflow.h"
#include "fonts.h"
#include "platform/platformservices.h"
#include "shell/firstframereport.h"
#include "shell/guiclipboard.h"
#include "shell/myappstate.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(VexoPlugin)

namespace {

void showSettingsProblems(QQmlApplicationEngine &engine, const vexo::AppSettings &settings)
{
    for (const QString &problem : settings.problems)
        std::fprintf(stderr, "vexo-vivor: %s\n", qUtf8Printable(problem));
    engine.setInitialProperties({{QStringLiteral("problems"), settings.problems},
                                 {QStringLiteral("settingsFile"), vexo::AppSettings::defaultFilePath()}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Vexo/shell/SettingsProblemsWindow.qml")));
}

void showApp(QQmlApplicationEngine &engine)
{
    auto *appState = new vexo::MyAppState(&engine);
    engine.setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(appState)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Vexo/shell/MyApp.qml")));
    if (engine.rootObjects().isEmpty()) {
        std::fputs("vexo-vivor: the window could not be created\n", stderr);
        QCoreApplication::exit(1);
        return;
    }
    if (qEnvironmentVariableIsSet("VEXO_REPORT_FIRST_FRAME"))
        vexo::reportFirstFrames(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
}

} // namespace

int main(int argc, char *argv[])
{
    vexo::installRedactingMessageHandler();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexo-vivor"));
    QCoreApplication::setOrganizationName(QStringLiteral("vexo-vivor"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vexo Vivor"));
    // One look everywhere, whatever the desktop's style.
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    // Platform services: the core brings the link launcher and the text share; the
    // clipboard needs the GUI.
    vexo::PlatformServices::instance().setClipboard(std::make_shared<vexo::GuiClipboard>());
    vexo::ui::registerFonts();

    QQmlApplicationEngine engine;
    // Where qt_add_qml_module puts the module's files in the resources.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const vexo::AppSettings &settings = vexo::AppSettings::current();
    if (!settings.isUsable()) {
        showSettingsProblems(engine, settings);
        return app.exec();
    }
    vexo::warnIfServiceKeyConfigured();

    // Backend client (restores a saved sign-in), then the persisted state, then the window.
    auto continueWithState = [&engine] {
        vexo::AppState::instance().initializePersistedState([&engine] { showApp(engine); });
    };
    vexo::observeFuture(
        vexo::SupaFlow::instance().initialize(settings.backendBaseUrl, settings.backendAnonKey), &engine,
        continueWithState, [continueWithState](std::exception_ptr) {
            qWarning("vexo-vivor: the saved sign-in could not be restored; starting signed out");
            continueWithState();
        });
    return app.exec();
}
