// Onboarding against the local backend: atualizarID, the page's start and buttons, the
// company step and the ERP-user step.

#include "testsession.h"

#include "actions/atualizarid.h"
#include "app/appstate.h"
#include "app/settings.h"
#include "auth/authstate.h"
#include "components/onboard_step1/onboardstep1model.h"
#include "components/onboard_step2/onboardstep2model.h"
#include "pages/onboarding/onboardingmodel.h"

#include <QtTest>

using namespace vexo;
using namespace vexo::test;

namespace {

// A company with neither name nor route, which the seed does not have.
constexpr int kBareCompany = 9101;

QString text(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Returns the account's usuarios row, read with the service key, or a null Json when there is none
// or the call fails.
Json usuariosRow(const QString &uid)
{
    const Json rows = serviceRest("GET", QStringLiteral("usuarios?id=eq.%1&select=*").arg(uid));
    return rows.is_array() && !rows.empty() ? rows.front() : Json();
}

} // namespace

// The slots run against the live backend. initTestCase adds a bare company and reads company 1's
// route into m_routeOfCompany1. Later slots compare against that route and build an e-mail from
// it.
class TstOnboardingModel : public QObject
{
    Q_OBJECT

    QString m_routeOfCompany1;

private slots:
    void initTestCase()
    {
        if (!connectBackend())
            QSKIP("no usable backend configured (run through scripts/test)");
        // Inserts the bare company with empty nome and rota; a null reply fails the whole class
        // here.
        QVERIFY(!serviceRest("POST", QStringLiteral("empresa"),
                             Json::array({{{"id", kBareCompany}, {"nome", ""}, {"rota", ""}}}))
                     .is_null());
        const Json company = serviceRest("GET", QStringLiteral("empresa?id=eq.1&select=rota"));
        QVERIFY(company.is_array() && !company.empty());
        m_routeOfCompany1 = text(company.front()["rota"]);
        // Later slots need a non-empty route for company 1: it is the expected ROTAAPI and part of
        // the ERP user's e-mail.
        QVERIFY(!m_routeOfCompany1.isEmpty());
    }

    void cleanupTestCase()
    {
        // Accounts that chose the bare company move off it, so it can go again.
        serviceRest("PATCH", QStringLiteral("usuarios?empresa=eq.%1").arg(kBareCompany), {{"empresa", 1}});
        serviceRest("DELETE", QStringLiteral("empresa?id=eq.%1").arg(kBareCompany));
    }

    void init()
    {
        signOut();
        // Each slot starts signed out with default AppState; the slots below expect empresa to be
        // 4 afterwards.
        resetAppState();
    }

    void atualizarIdStoresCompanyAndCode()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("ids"))));
        setUsuariosRow(currentUserUid(), {{"empresa", 2}, {"codusur", 5}});
        // atualizarID copies empresa and codusur from the account's row into AppState.
        QVERIFY(await(atualizarID(&AppState::instance())));
        QCOMPARE(AppState::instance().empresa(), 2);
        QCOMPARE(AppState::instance().codusur(), 5);
    }

    void atualizarIdWithoutCompanyStoresNothing()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("norow"))));
        AppState::instance().setCodusur(7);
        MessageRecorder messages;
        QVERIFY(await(atualizarID(&AppState::instance())));
        // The new account's row has no company, so empresa stays at 4, the value after the reset.
        // codusur keeps the 7 set above, and no alert is raised.
        QCOMPARE(AppState::instance().empresa(), 4);
        QCOMPARE(AppState::instance().codusur(), 7);
        QVERIFY(messages.alerts().isEmpty());
    }

    void atualizarIdFailureShowsErrorAndWaits()
    {
        const AppSettings saved = AppSettings::current();
        AppSettings unreachable = saved;
        // Points the client at a local port where the slot expects no service, so the request
        // fails.
        unreachable.backendBaseUrl = QStringLiteral("http://127.0.0.1:9");
        AppSettings::setCurrent(unreachable);
        MessageRecorder messages;
        QFuture<void> done = atualizarID(&AppState::instance());
        // Allows up to 15 s for the failed request to turn into the error alert.
        QTRY_COMPARE_WITH_TIMEOUT(messages.alerts(), QStringList{QStringLiteral("Erro|Erro ao buscar dados do Usuario")},
                                  15000);
        // The settings are put back before the remaining checks.
        AppSettings::setCurrent(saved);
        QTest::qWait(50);
        // The future stays pending while the alert is open and finishes only after closeAlert;
        // empresa is left at 4.
        QVERIFY(!done.isFinished());
        messages.closeAlert();
        QVERIFY(await(done));
        QCOMPARE(AppState::instance().empresa(), 4);
    }

    void startShowsMenuWhenConcluded_data()
    {
        QTest::addColumn<bool>("onboarding");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("menu");
        // Menu is pushed only when onboarding is off and a route is stored; either condition alone
        // is not enough.
        QTest::newRow("concluded with a route") << false << "R1" << true;
        QTest::newRow("concluded without a route") << false << "" << false;
        QTest::newRow("not concluded") << true << "R1" << false;
    }

    void startShowsMenuWhenConcluded()
    {
        QFETCH(bool, onboarding);
        QFETCH(QString, route);
        QFETCH(bool, menu);
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("start"))));
        AppState::instance().setOnboarding(onboarding);
        AppState::instance().setROTAAPI(route);
        TestRouter nav;
        const int depth = nav.router().depth();

        OnboardingModel model;
        QFuture<void> started = model.start();
        // Checked before awaiting the future, since the Menu push happens during the start() call
        // itself.
        QCOMPARE(nav.router().depth(), depth + (menu ? 1 : 0));
        if (menu) {
            const RouteEntry top = nav.router().current();
            QCOMPARE(top.name, QStringLiteral("Menu"));
            // The push uses a zero-length fade, whereas conclude below pushes with no transition
            // at all.
            QCOMPARE(nav.router().transitionOf(top), TransitionInfo::fade(0));
        }
        QVERIFY(await(started));
    }

    void buttonsFollowTheState_data()
    {
        QTest::addColumn<qint64>("empresa");
        QTest::addColumn<qint64>("codusur");
        QTest::addColumn<bool>("advanceCompany");
        QTest::addColumn<bool>("advanceUser");
        QTest::addColumn<bool>("conclude");
        // An empresa of 0 hides the company button and a codusur of 0 hides the user button;
        // conclude needs both to be non-zero.
        QTest::newRow("fresh install") << qint64(4) << qint64(0) << true << false << false;
        QTest::newRow("both chosen") << qint64(2) << qint64(101) << true << true << true;
        QTest::newRow("no company") << qint64(0) << qint64(101) << false << true << false;
    }

    void buttonsFollowTheState()
    {
        QFETCH(qint64, empresa);
        QFETCH(qint64, codusur);
        QFETCH(bool, advanceCompany);
        QFETCH(bool, advanceUser);
        QFETCH(bool, conclude);
        // The model exists before the state changes, so its getters must read AppState as it is
        // now, not as it was at construction.
        OnboardingModel model;
        AppState::instance().update([&] {
            AppState::instance().setEmpresa(empresa);
            AppState::instance().setCodusur(codusur);
        });
        QCOMPARE(model.showAdvanceCompany(), advanceCompany);
        QCOMPARE(model.showAdvanceUser(), advanceUser);
        QCOMPARE(model.showConclude(), conclude);
    }

    void userStepNeedsARoute()
    {
        MessageRecorder messages;
        OnboardingModel model;
        // With no route stored, the user step is refused and the company alert is raised.
        QVERIFY(!model.requestUserStep());
        QCOMPARE(messages.alerts(),
                 QStringList{QStringLiteral("Selecione a Empresa|Empresa não selecionada! Favor voltar ao passo anterior!")});
        messages.closeAlert();

        AppState::instance().setROTAAPI(QStringLiteral("R1"));
        QVERIFY(model.requestUserStep());
        // Still one: the recorder keeps the first alert, and allowing the step adds none.
        QCOMPARE(messages.alerts().size(), 1);
    }

    void concludeEndsOnboardingAndPushesMenu()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("conclude"))));
        TestRouter nav;
        OnboardingModel model;
        // conclude acts at once, without a future: onboarding turns off and Menu is pushed with no
        // transition.
        model.conclude();
        QVERIFY(!AppState::instance().onboarding());
        QCOMPARE(nav.router().current().name, QStringLiteral("Menu"));
        QCOMPARE(nav.router().transitionOf(nav.router().current()).hasTransition, false);
    }

    void companyStepListsCompaniesByName()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("list"))));
        OnboardStep1Model model;
        // loading is true from construction until load finishes.
        QVERIFY(model.loading());
        QVERIFY(await(model.load()));
        QVERIFY(!model.loading());
        QVERIFY(model.companyIds().size() >= 4);
        QCOMPARE(model.companyIds().size(), model.companyNames().size());
        // Ordered by name: the nameless company is shown as "." and sorts first.
        const int bare = int(model.companyIds().indexOf(QVariant::fromValue<qint64>(kBareCompany)));
        QVERIFY(bare >= 0);
        QCOMPARE(model.companyNames().at(bare), QStringLiteral("."));
        QStringList named = model.companyNames();
        named.removeAt(bare);
        QStringList sorted = named;
        std::sort(sorted.begin(), sorted.end());
        // The named entries must already be in ascending QString order, which compares
        // case-sensitively by code point.
        QCOMPARE(named, sorted);
        // Nothing chosen yet: 0 names no company.
        QCOMPARE(model.dropDownValue(), QVariant::fromValue<qint64>(0));
        // Both the model's value and its dropdown controller start at 0, and the save button is
        // shown even so.
        QCOMPARE(model.dropDownValueController()->value().toLongLong(), 0);
        QVERIFY(model.showGravar());
    }

    void companyStepChoiceIsStoredAtOnce()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("choose"))));
        OnboardStep1Model model;
        QVERIFY(await(model.load()));
        // choose writes the company to AppState and to the account's row at once, without gravar.
        QVERIFY(await(model.choose(2)));
        QCOMPARE(AppState::instance().empresa(), 2);
        // Read back with the service key, so the value is checked on the backend rather than in
        // the app.
        QCOMPARE(usuariosRow(currentUserUid())["empresa"].get<int>(), 2);
    }

    void companyStepGravarStoresTheRoute_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<bool>("emptyRoute");
        QTest::newRow("company with a route") << 1 << false;
        // The bare company covers the empty-route case.
        QTest::newRow("company with an empty route") << kBareCompany << true;
    }

    void companyStepGravarStoresTheRoute()
    {
        QFETCH(int, company);
        QFETCH(bool, emptyRoute);
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("gravar"))));
        OnboardStep1Model model;
        QSignalSpy closing(&model, &OnboardStep1Model::closeRequested);
        QSignalSpy notified(&AppState::instance(), &AppState::changed);
        QVERIFY(await(model.load()));
        QVERIFY(await(model.choose(company)));
        // gravar gets 30 s rather than the default 20.
        QVERIFY(await(model.gravar(), 30000));

        QCOMPARE(AppState::instance().empresa(), company);
        // A company with an empty route stores the literal "TESTE" instead; company 1 stores its
        // own route.
        QCOMPARE(AppState::instance().ROTAAPI(), emptyRoute ? QStringLiteral("TESTE") : m_routeOfCompany1);
        QVERIFY(notified.count() >= 1);
        // gravar asks to close the step exactly once and notifies changed at least once.
        QCOMPARE(closing.count(), 1);
    }

    void userStepListsErpUsersOfTheEmail()
    {
        // A fixed address built from company 1's route, not a unique one, so the account carries
        // over between runs. The row is reset to company 1 with codusur 0 each time.
        QVERIFY(signInOrCreate(QStringLiteral("cobranca2@%1.com.br").arg(m_routeOfCompany1)));
        setUsuariosRow(currentUserUid(), {{"empresa", 1}, {"codusur", 0}});
        AppState::instance().setEmpresa(1);
        OnboardStep2Model model;
        // loadingRoute is true from construction.
        QVERIFY(model.loadingRoute());
        QVERIFY(await(model.load(), 30000));
        QVERIFY(!model.loadingRoute());
        QVERIFY(!model.loadingUsers());
        // Code 102 must be among the codes; on failure, all codes are printed joined by commas.
        QVERIFY2(model.userCodes().contains(QVariant::fromValue<qint64>(102)),
                 qPrintable(QVariant(model.userCodes()).toStringList().join(',')));
        // Codes and names are parallel lists of equal length.
        QCOMPARE(model.userCodes().size(), model.userNames().size());
        // ERP user 1 is preselected.
        QCOMPARE(model.dropDownValue(), QVariant::fromValue<qint64>(1));
        QVERIFY(model.showGravar());
    }

    void userStepGravarStoresRouteCodeAndName()
    {
        QVERIFY(signInOrCreate(QStringLiteral("cobranca2@%1.com.br").arg(m_routeOfCompany1)));
        setUsuariosRow(currentUserUid(), {{"empresa", 1}, {"codusur", 0}});
        AppState::instance().setEmpresa(1);
        OnboardStep2Model model;
        QSignalSpy closing(&model, &OnboardStep2Model::closeRequested);
        QVERIFY(await(model.load(), 30000));
        // choose is called without waiting on it, and gravar runs right after.
        model.choose(102);
        QVERIFY(await(model.gravar()));

        QCOMPARE(AppState::instance().ROTAAPI(), m_routeOfCompany1);
        QCOMPARE(AppState::instance().codusur(), 102);
        const Json row = usuariosRow(currentUserUid());
        QCOMPARE(row["codusur"].get<int>(), 102);
        const QString name = text(row["nome"]);
        // The name comes from the account's row; an empty one is stored as ".".
        QCOMPARE(AppState::instance().Nome(), name.isEmpty() ? QStringLiteral(".") : name);
        // Polled, since the close request may arrive after gravar's future has finished.
        QTRY_COMPARE(closing.count(), 1);
    }

    void userStepGravarWithoutRouteRowDoesNothing()
    {
        QVERIFY(signInOrCreate(uniqueEmail(QStringLiteral("noroute"))));
        setUsuariosRow(currentUserUid(), {{"empresa", 1}});
        // The state names another company than the account's row: no route row matches.
        AppState::instance().setEmpresa(2);
        OnboardStep2Model model;
        QSignalSpy closing(&model, &OnboardStep2Model::closeRequested);
        QVERIFY(await(model.load(), 30000));
        QVERIFY(await(model.gravar()));

        // Without a route row, gravar stores nothing: ROTAAPI stays empty and codusur stays 0.
        QCOMPARE(AppState::instance().ROTAAPI(), QString());
        QCOMPARE(AppState::instance().codusur(), 0);
        // The 50 ms wait lets a queued close request arrive before the count is checked.
        QTest::qWait(50);
        QCOMPARE(closing.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TstOnboardingModel)
#include "tst_onboardingmodel.moc"
