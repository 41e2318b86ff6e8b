// Runs the QML cases in qml/ for the sign-in, onboarding and main-menu screens against the
// statically linked module "Vexo" and the local backend (context property `session`).
#include "accountsession.h"

#include "fonts.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(VexoPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { vexo::ui::registerFonts(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("session"), new AccountSession(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(ui_pages_account, Setup)

#include "tst_ui_pages_account.moc"
