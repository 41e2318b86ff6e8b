// The main menu's opening work (display name, WhatsApp instance name) against the local
// backend, and where its cards and profile button lead.

#include "testsession.h"

#include "app/appstate.h"
#include "auth/authstate.h"
#include "pages/menu/menumodel.h"

#include <QtTest>

using namespace vexo;
using namespace vexo::test;

namespace {

// Any JSON value that is not a string, such as null, a number or a missing key, gives an empty
// QString.
QString text(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// The instance name the backend holds for a company, empty when it has none.
QString instanceOf(int company)
{
    // Asks, with the service key, for the instance_name column of the rows matching the company
    // and MenuModel::kChatbotIntegration.
    const Json rows = serviceRest(
        "GET", QStringLiteral("infraestrutura_chatbot?codempresa=eq.%1&tipo_integracao=eq.%2&select=instance_name")
                   .arg(company)
                   .arg(QLatin1String(MenuModel::kChatbotIntegration)));
    // Reads the first row only. A failed call (null, not an array) and an empty result both give
    // an empty string.
    return rows.is_array() && !rows.empty() ? text(rows.front()["instance_name"]) : QString();
}

} // namespace

// Each slot signs in a fresh account, sets AppState and runs MenuModel::start to completion. It
// then compares what was stored with the backend's own rows for the company.
class TstMenuModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!connectBackend())
            QSKIP("no usable backend configured (run through scripts/test)");
        // The seed must hold an instance for company 1. The slots compare against it, and an empty
        // value would let wrong results pass.
        QVERIFY(!instanceOf(1).isEmpty());
    }

    void init()
    {
        signOut();
        resetAppState();
    }

    void emptyNameIsFetchedThenTheInstance()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("menu"))));
        // Writes the name and company straight into the account's row; a null reply means the
        // PATCH failed.
        const Json row = serviceRest("PATCH", QStringLiteral("usuarios?id=eq.%1").arg(currentUserUid()),
                                     {{"nome", "Fulana de Tal"}, {"empresa", 1}});
        QVERIFY(!row.is_null());
        AppState::instance().setEmpresa(1);
        MenuModel model;
        // With Nome still empty, the greeting is just the prefix.
        QCOMPARE(model.greeting(), QStringLiteral("Olá, "));
        QVERIFY(await(model.start()));

        QCOMPARE(AppState::instance().Nome(), QStringLiteral("Fulana de Tal"));
        QCOMPARE(model.greeting(), QStringLiteral("Olá, Fulana de Tal"));
        // When the name has to be fetched, the usuarios query yields one row and the instance
        // lands in chatbotRowsNew, while chatbotRowsExisting stays empty.
        QCOMPARE(model.usuariosRows().size(), 1);
        QCOMPARE(model.chatbotRowsNew().size(), 1);
        QVERIFY(model.chatbotRowsExisting().isEmpty());
        QCOMPARE(AppState::instance().instanciawpp(), instanceOf(1));
    }

    void knownNameSkipsTheNameQueryButRefreshesTheInstance()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("menuname"))));
        setUsuariosRow(currentUserUid(), {{"empresa", 1}});
        AppState::instance().setNome(QStringLiteral("Beltrano"));
        AppState::instance().setEmpresa(1);
        AppState::instance().setInstanciawpp(QStringLiteral("instancia-antiga"));
        MenuModel model;
        QVERIFY(await(model.start()));

        QCOMPARE(AppState::instance().Nome(), QStringLiteral("Beltrano"));
        // An empty usuariosRows shows no name query was made. The instance is still read, into
        // chatbotRowsExisting, and it replaces the stale value.
        QVERIFY(model.usuariosRows().isEmpty());
        QCOMPARE(model.chatbotRowsExisting().size(), 1);
        QCOMPARE(AppState::instance().instanciawpp(), instanceOf(1));
    }

    void missingRowsKeepWhatIsStored()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("menunone"))));
        AppState::instance().setNome(QStringLiteral("Beltrano"));
        // A company without a WhatsApp integration row.
        AppState::instance().setEmpresa(987654);
        AppState::instance().setInstanciawpp(QStringLiteral("instancia-antiga"));
        MenuModel model;
        QVERIFY(await(model.start()));
        // With no matching row, start leaves instanciawpp untouched.
        QVERIFY(model.chatbotRowsExisting().isEmpty());
        QCOMPARE(AppState::instance().instanciawpp(), QStringLiteral("instancia-antiga"));
    }

    void resultsAreStoredWhenThePageHasGone()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("menugone"))));
        setUsuariosRow(currentUserUid(), {{"empresa", 1}});
        AppState::instance().setNome(QStringLiteral("Beltrano"));
        AppState::instance().setEmpresa(1);
        auto model = std::make_unique<MenuModel>();
        QFuture<void> work = model->start();
        // The model is destroyed while its work runs; the future must still finish and the
        // instance must still reach AppState.
        model.reset();
        QVERIFY(await(work));
        QCOMPARE(AppState::instance().instanciawpp(), instanceOf(1));
    }

    void destinations_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("fadeMs");
        // A fadeMs of -1 stands for no transition; only the profile button is expected to fade,
        // over 200 ms.
        QTest::newRow("profile") << "openProfile" << "ProfileUsuario" << 200;
        QTest::newRow("collections") << "openCollections" << "ListaClientesDebSUPA" << -1;
        QTest::newRow("reports") << "openReports" << "MenuCobranca" << -1;
    }

    void destinations()
    {
        QFETCH(QString, action);
        QFETCH(QString, route);
        QFETCH(int, fadeMs);
        TestRouter nav;
        MenuModel model;
        // Calls the invokable named in the data column; false means the model has no such method.
        QVERIFY(QMetaObject::invokeMethod(&model, action.toLatin1().constData()));
        const RouteEntry top = nav.router().current();
        QCOMPARE(top.name, route);
        const TransitionInfo transition = nav.router().transitionOf(top);
        // Folds "no transition" into -1 so one column covers both cases.
        QCOMPARE(transition.hasTransition ? transition.durationMs : -1, fadeMs);
    }
};

QTEST_GUILESS_MAIN(TstMenuModel)
#include "tst_menumodel.moc"
