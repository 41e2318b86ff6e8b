// PageModelLifecycle against a view built the way pages are: the model owned by the view's
// root, the lifecycle object beside it.

#include "app/pagemodel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(VexoPlugin)

namespace {

// Writes its lifecycle calls to a list that outlives it (it is deleted with its view).
class RecordingModel : public vexo::PageModel
{
public:
    explicit RecordingModel(QStringList *log) : m_log(log) {}

protected:
    void initState() override { m_log->append(QStringLiteral("init")); }
    void disposeState() override { m_log->append(QStringLiteral("dispose")); }

private:
    QStringList *m_log;
};

const QByteArray kView = R"(
import QtQuick
import Vexo
Item {
    id: view
    property QtObject model
    PageModelLifecycle { model: view.model }
}
)";

} // namespace

class TstPageModelLifecycle : public QObject
{
    Q_OBJECT

    QQmlEngine m_engine;

    // Builds the view with `model` owned by its root, as a page's own model is.
    QObject *createView(QObject *model)
    {
        QQmlComponent component(&m_engine);
        component.setData(kView, QUrl(QStringLiteral("qrc:/tst/View.qml")));
        QObject *view = component.beginCreate(m_engine.rootContext());
        if (!view) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        model->setParent(view);
        view->setProperty("model", QVariant::fromValue(model));
        component.completeCreate();
        return view;
    }

private slots:
    void initTestCase() { m_engine.addImportPath(QStringLiteral("qrc:/qt/qml")); }

    void ownModelIsInitialisedThenDisposedWithTheView()
    {
        QStringList log;
        auto *model = new RecordingModel(&log);
        QObject *view = createView(model);
        QVERIFY(view);
        QCOMPARE(log, QStringList{QStringLiteral("init")});
        QVERIFY(model->isInitialized());
        delete view;
        QCOMPARE(log, (QStringList{QStringLiteral("init"), QStringLiteral("dispose")}));
    }

    void handedDownModelIsLeftToItsPage()
    {
        QStringList pageLog;
        QStringList componentLog;
        RecordingModel page(&pageLog);
        auto *component = page.wrapWithModel(new RecordingModel(&componentLog));
        QObject *view = createView(component);
        QVERIFY(view);
        component->setParent(&page); // the page keeps owning it
        delete view;
        QCOMPARE(componentLog, QStringList{QStringLiteral("init")});
        page.dispose();
        QCOMPARE(componentLog, (QStringList{QStringLiteral("init"), QStringLiteral("dispose")}));
    }

    void otherObjectsAreRefused()
    {
        QObject notAModel;
        QTest::ignoreMessage(QtWarningMsg, "PageModelLifecycle: QObject is not a page model");
        QObject *view = createView(&notAModel);
        QVERIFY(view);
        notAModel.setParent(nullptr);
        delete view;
    }
};

QTEST_MAIN(TstPageModelLifecycle)
#include "tst_pagemodellifecycle.moc"
