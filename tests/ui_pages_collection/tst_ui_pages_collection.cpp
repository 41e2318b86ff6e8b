// Runs the QML test cases in qml/ for the collection screens against the statically
// linked module "Vexo", with a scripted loopback backend the cases steer through the
// context property `backend`.
#include "collectionfixture.h"

#include "fonts.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QtPlugin>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(VexoPlugin)

// What a QML case may do with the scripted backend.
class BackendControl : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void start()
    {
        m_backend.reset(); // restores the settings it replaced before the next one takes over
        m_backend = std::make_unique<vexo::test::ScriptedBackend>();
        vexo::test::prepareCollector(*m_backend);
        m_backend->answer(QStringLiteral("/realtime/v1/websocket"), 404, QByteArray());
        m_backend->answer(vexo::test::ScriptedBackend::kTemplate, 200, R"([{"id":1,"modelo":"Olá [cliente]"}])");
    }
    Q_INVOKABLE void answer(const QString &key, int status, const QString &body)
    {
        m_backend->answer(key, status, body.toUtf8());
    }
    Q_INVOKABLE int count(const QString &key) const { return m_backend->count(key); }
    Q_INVOKABLE QStringList unexpected() const { return m_backend->unexpected(); }
    Q_INVOKABLE QString debtors() const { return vexo::test::ScriptedBackend::kDebtors; }
    Q_INVOKABLE QString titles() const { return vexo::test::ScriptedBackend::kTitles; }
    Q_INVOKABLE QString statuses() const { return vexo::test::ScriptedBackend::kStatuses; }

private:
    std::unique_ptr<vexo::test::ScriptedBackend> m_backend;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { vexo::ui::registerFonts(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("backend"), new BackendControl(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(ui_pages_collection, Setup)

#include "tst_ui_pages_collection.moc"
