// The sign-in page's flows against the local backend: sign-in, account creation, the
// remembered password, the e-mail clear icon and the biometric switch.

#include "testsession.h"

#include "app/appstate.h"
#include "auth/supabaseauthmanager.h"
#include "pages/login/loginmodel.h"

#include <QtTest>

using namespace vexo;
using namespace vexo::test;

// Each slot drives a LoginModel against the live backend and checks the router stack, the recorded
// messages and AppState. Accounts are made on the spot under fresh addresses, so no slot depends
// on another.
class TstLoginModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A false result skips every slot of the class instead of failing it.
        if (!connectBackend())
            QSKIP("no usable backend configured (run through scripts/test)");
    }

    void init()
    {
        // Runs before every slot and every data row. Each one starts signed out, with AppState at
        // its defaults, including an empty remembered password.
        signOut();
        resetAppState();
    }

    void signInPushesMenuAboveLogin()
    {
        const QString email = uniqueEmail(QStringLiteral("login"));
        // signInOrCreate leaves the session open, so it is closed again and the model must sign in
        // by itself.
        QVERIFY(signInOrCreate(email));
        signOut();
        TestRouter nav;
        // Taken after the sign-out so the comparison below covers only what signIn adds.
        const QStringList before = nav.names();

        LoginModel model;
        model.setEmailAddressLoginText(email);
        model.setPasswordLoginText(kPassword);
        QFuture<void> flow = model.signIn();
        QVERIFY(await(flow));

        // Exactly one entry is pushed: a stack of [A] must become [A, Menu]. The typed e-mail and
        // password stay in the fields.
        QCOMPARE(nav.names(), before + QStringList{QStringLiteral("Menu")});
        QCOMPARE(model.emailAddressLoginText(), email);
        QCOMPARE(model.passwordLoginText(), kPassword);
    }

    void signInRefusedStaysAndReports()
    {
        const QString email = uniqueEmail(QStringLiteral("wrongpass"));
        QVERIFY(signInOrCreate(email));
        signOut();
        TestRouter nav;
        const QStringList before = nav.names();
        MessageRecorder messages;

        LoginModel model;
        model.setEmailAddressLoginText(email);
        model.setPasswordLoginText(QStringLiteral("not-the-password"));
        QVERIFY(await(model.signIn()));

        QCOMPARE(nav.names(), before);
        // A refused sign-in leaves the stack as it was and raises exactly one snack bar. QVERIFY2
        // prints the actual text when the prefix does not match.
        QCOMPARE(messages.snackBars().size(), 1);
        QVERIFY2(messages.snackBars().first().startsWith(QStringLiteral("Erro na autenticação: ")),
                 qPrintable(messages.snackBars().first()));
    }

    // The sign-up future stays pending while the success alert is open and finishes only once it
    // is closed. The stack then holds "onboarding" alone, not pushed above what was there.
    void signUpCreatesAccountThenOnboardingAfterDialog()
    {
        TestRouter nav;
        MessageRecorder messages;
        LoginModel model;
        model.setEmailAddressText(uniqueEmail(QStringLiteral("signup")));
        model.setPasswordText(kPassword);
        model.setPasswordConfirmText(kPassword);
        QFuture<void> flow = model.signUp();

        // Polled for up to 20 s because the alert follows the backend's answer.
        QTRY_COMPARE_WITH_TIMEOUT(messages.alerts().size(), 1, 20000);
        QCOMPARE(messages.alerts().first(),
                 QStringLiteral("Sucesso|Cadastro efetuado com sucesso, clique em entrar para continuar!"));
        // Nothing moves while the dialog is open.
        QTest::qWait(50);
        // After a 50 ms wait for queued work the flow must still be pending, which shows the open
        // alert is holding it.
        QVERIFY(!flow.isFinished());
        QVERIFY(!nav.names().contains(QStringLiteral("onboarding")));

        messages.closeAlert();
        QVERIFY(await(flow));
        QCOMPARE(nav.names(), QStringList{QStringLiteral("onboarding")});
    }

    // The mismatch check is case-sensitive: "Senha-Forte" against "senha-forte" is refused. An
    // empty confirmation against a non-empty password also counts as a mismatch.
    void signUpPasswordsDiffer_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::newRow("other text") << "senha-um" << "senha-dois";
        QTest::newRow("letter case only") << "Senha-Forte" << "senha-forte";
        QTest::newRow("confirmation empty") << "senha-um" << "";
    }

    void signUpPasswordsDiffer()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        TestRouter nav;
        const QStringList before = nav.names();
        MessageRecorder messages;
        LoginModel model;
        const QString email = uniqueEmail(QStringLiteral("mismatch"));
        model.setEmailAddressText(email);
        model.setPasswordText(password);
        model.setPasswordConfirmText(confirmation);
        QVERIFY(await(model.signUp()));

        // The only message is the mismatch snack bar; no alert and no navigation follow.
        QCOMPARE(messages.snackBars(), QStringList{QStringLiteral("Senha errada!")});
        QVERIFY(messages.alerts().isEmpty());
        QCOMPARE(nav.names(), before);
        // No account was made: signing in with the typed password is refused.
        QFuture<std::shared_ptr<BaseAuthUser>> signIn = authManager().signInWithEmail(nullptr, email, password);
        // A null user from this direct sign-in is what proves the account was not made.
        QVERIFY(await(signIn));
        QVERIFY(!signIn.result());
    }

    void signUpWithEmptyPasswordsAsksTheService()
    {
        TestRouter nav;
        MessageRecorder messages;
        LoginModel model;
        model.setEmailAddressText(uniqueEmail(QStringLiteral("empty")));
        // Neither password is set, so both are empty strings.
        QVERIFY(await(model.signUp()));

        // Equal (both empty), so the service was asked, and it refused.
        QCOMPARE(messages.snackBars().size(), 1);
        // Any refusal text other than the mismatch one passes; QVERIFY2 shows the text on failure.
        QVERIFY2(messages.snackBars().first() != QStringLiteral("Senha errada!"),
                 qPrintable(messages.snackBars().first()));
        QVERIFY(messages.alerts().isEmpty());
    }

    void passwordIsRememberedAfterThePause()
    {
        auto model = std::make_unique<LoginModel>();
        // Two writes in quick succession; only the last value is expected to reach AppState.
        model->setPasswordLoginText(QStringLiteral("prim"));
        model->setPasswordLoginText(QStringLiteral("primeira"));
        QTest::qWait(500);
        // 500 ms after the last write nothing is stored yet, so the model waits longer than that
        // before saving.
        QCOMPARE(AppState::instance().senha(), QString());
        // Leaving the page does not lose what was typed.
        model.reset();
        // Allows up to 4 s for the pending value to be written even though the model is already
        // destroyed.
        QTRY_COMPARE_WITH_TIMEOUT(AppState::instance().senha(), QStringLiteral("primeira"), 4000);

        LoginModel next;
        // A new model starts from the stored value.
        QCOMPARE(next.passwordLoginText(), QStringLiteral("primeira"));
    }

    void emailClearIconFollowsAfterThePause()
    {
        LoginModel model;
        QVERIFY(!model.emailClearVisible());
        model.setEmailAddressLoginText(QStringLiteral("a"));
        QTest::qWait(1000);
        // One second after typing, the icon is still hidden; the next line gives it up to 3 more
        // seconds to appear.
        QVERIFY(!model.emailClearVisible());
        QTRY_VERIFY_WITH_TIMEOUT(model.emailClearVisible(), 3000);

        // Clearing takes effect at once, with no pause: the text empties and the icon hides.
        model.clearEmailLogin();
        QCOMPARE(model.emailAddressLoginText(), QString());
        QVERIFY(!model.emailClearVisible());
    }

    void biometricSwitchRemembersOnlyOn()
    {
        {
            LoginModel model;
            // The value is an invalid QVariant until initSwitchListTileValue reads AppState, which
            // holds false after the reset.
            QVERIFY(!model.switchListTileValue().isValid());
            model.initSwitchListTileValue();
            QCOMPARE(model.switchListTileValue(), QVariant(false));
            model.setSwitchListTileValue(true);
            QVERIFY(AppState::instance().biometria());
            // Switching off changes the model's value but leaves biometria true: only turning it
            // on is written to AppState.
            model.setSwitchListTileValue(false);
            QCOMPARE(model.switchListTileValue(), QVariant(false));
            QVERIFY(AppState::instance().biometria());
        }
        LoginModel reopened;
        reopened.initSwitchListTileValue();
        // A new model picks up the stored true.
        QCOMPARE(reopened.switchListTileValue(), QVariant(true));
    }

    void biometricRowOnNarrowWindowsOnly_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("shown");
        QTest::newRow("phone") << 400.0 << true;
        // The rows for 990 and 991 pin the cut-off: widths up to 990 show the row, and 991 and
        // above hide it.
        QTest::newRow("tablet landscape edge") << 990.0 << true;
        QTest::newRow("desktop edge") << 991.0 << false;
        QTest::newRow("desktop") << 1280.0 << false;
    }

    void biometricRowOnNarrowWindowsOnly()
    {
        QFETCH(qreal, width);
        QFETCH(bool, shown);
        // Static, so no model instance or backend is needed.
        QCOMPARE(LoginModel::biometricRowShown(width), shown);
    }
};

// Runs with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TstLoginModel)
#include "tst_loginmodel.moc"
