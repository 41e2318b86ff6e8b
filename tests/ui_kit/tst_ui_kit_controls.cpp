// Runs the QML test cases in qml/ against the statically linked module "Vexo", with the
// application's fonts registered as the app does at start.
#include "fonts.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QtPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(VexoPlugin)

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { vexo::ui::registerFonts(); }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

QUICK_TEST_MAIN_WITH_SETUP(ui_kit_controls, Setup)

#include "tst_ui_kit_controls.moc"
