// The reports menu against the local backend: the display name is looked up only when it
// is missing, and the back button and both cards lead where they should.

#include "testsession.h"

#include "app/appstate.h"
#include "auth/authstate.h"
#include "pages/menu_cobranca/menucobrancamodel.h"

#include <QtTest>

using namespace vexo;
using namespace vexo::test;

// Both tests run against a real backend and are skipped when none is configured.
class TstMenuCobrancaModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!connectBackend())
            QSKIP("no usable backend configured (run through scripts/test)");
    }

    void init()
    {
        // Signing out and resetting AppState gives each test a known session and a known Nome
        // before the page opens.
        signOut();
        resetAppState();
    }

    void missingNameIsLookedUp_data()
    {
        // rowsRead counts the usuarios rows that the model read: 1 when Nome was empty, 0 when a
        // name was already known.
        QTest::addColumn<QString>("storedName"); // the user's nome in usuarios
        QTest::addColumn<QString>("knownName");  // AppState.Nome before the page opens
        QTest::addColumn<int>("rowsRead");
        QTest::addColumn<QString>("nameAfter");

        QTest::newRow("empty name filled in") << "Fulana de Tal" << "" << 1 << "Fulana de Tal";
        QTest::newRow("known name sends no query") << "Fulana de Tal" << "Beltrano" << 0 << "Beltrano";
        QTest::newRow("row without a name stores nothing") << "" << "" << 1 << "";
    }

    void missingNameIsLookedUp()
    {
        QFETCH(QString, storedName);
        QFETCH(QString, knownName);
        QFETCH(int, rowsRead);
        QFETCH(QString, nameAfter);
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("relnome"))));
        // Writes the name to be found onto the signed-in user's own usuarios row.
        setUsuariosRow(currentUserUid(), {{"nome", storedName.toStdString()}});
        AppState::instance().setNome(knownName);
        QSignalSpy notified(&AppState::instance(), &AppState::changed);

        MenuCobrancaModel model;
        QVERIFY(await(model.start()));
        QCOMPARE(model.usuariosRows().size(), rowsRead);
        QCOMPARE(AppState::instance().Nome(), nameAfter);
        // A change notification is expected exactly when Nome changed. In the row without a stored
        // name, a row is read but Nome stays "", so nothing should be sent.
        QCOMPARE(notified.isEmpty(), nameAfter == knownName);
    }

    void destinations_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("back as the first page goes to the start")
            << "back" << QStringList{"_initialize"};
        QTest::newRow("collections per user")
            << "openCobrancaPorUsuario" << QStringList{"MenuCobranca", "ListaCobrancaPorUsuario"};
        QTest::newRow("debtors per representative")
            << "openAcompanhamentoPorRca" << QStringList{"MenuCobranca", "ListaClientesDebPorRCA"};
    }

    void destinations()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, stack);
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("relmenu"))));
        TestRouter nav;
        nav.router().goNamed(QStringLiteral("MenuCobranca"));
        MenuCobrancaModel model;
        // The action is invoked by name, so the check fails if the model has no invokable member
        // with that name.
        QVERIFY(QMetaObject::invokeMethod(&model, action.toLatin1().constData()));
        // The expected stacks keep MenuCobranca beneath the list, so each card opens its list on
        // top of the menu.
        QCOMPARE(nav.names(), stack);
    }
};

QTEST_GUILESS_MAIN(TstMenuCobrancaModel)
#include "tst_menucobrancamodel.moc"
