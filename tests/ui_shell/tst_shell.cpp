// The application window against the local backend: the splash, the page stack that
// follows the router, the root page switching with the sign-in state, the transitions,
// the sign-out sequence, and the real executable starting with and without a saved
// sign-in.

#include "testsession.h"

#include "app/pagemodel.h"
#include "auth/authstate.h"
#include "auth/supabaseauthmanager.h"
#include "shell/myappstate.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(VexoPlugin)

using namespace vexo;
using namespace vexo::test;

class TstShell : public QObject
{
    Q_OBJECT

    QQmlApplicationEngine *m_engine = nullptr;
    MyAppState *m_app = nullptr;
    QString m_email;

    QString pageType() const { return m_app->pageStack()->currentPageType(); }
    QQuickItem *stackView() const
    {
        return m_engine->rootObjects().constFirst()->findChild<QQuickItem *>(QStringLiteral("pageStackView"));
    }
    // The router, the page bookkeeping and the StackView on screen agree on the depth.
    bool mirrorsRouter(int depth) const
    {
        return m_app->router().depth() == depth && m_app->pageStack()->depth() == depth
            && stackView()->property("depth").toInt() == depth;
    }
    QQuickItem *topPage() const { return stackView()->property("currentItem").value<QQuickItem *>(); }

    // Starts the real app and returns the page type its first page frame shows. The app
    // restores the session and loads its state before the window, which takes a while on
    // a loaded machine, hence the generous wait.
    static QString firstPageOfTheApp()
    {
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VEXO_REPORT_FIRST_FRAME"), QStringLiteral("1"));
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(VEXO_APP_PATH), {});
        QString page;
        QStringList output;
        const bool ended = QTest::qWaitFor(
            [&] {
                while (app.canReadLine()) {
                    const QString line = QString::fromUtf8(app.readLine()).trimmed();
                    output << line;
                    if (line.startsWith(QLatin1String("vexo-first-frame page ")))
                        page = line.section(QLatin1Char(' '), 2);
                }
                return !page.isEmpty() || app.state() == QProcess::NotRunning;
            },
            60000);
        if (!ended || page.isEmpty())
            qWarning().noquote() << "the app showed no page; stdout:" << output.join(QLatin1Char('|'))
                                 << "stderr:" << app.readAllStandardError();
        app.kill();
        app.waitForFinished();
        return page;
    }

private slots:
    void initTestCase()
    {
        if (!connectBackend())
            QSKIP("no usable backend configured (run through scripts/test)");
        m_email = uniqueEmail(QStringLiteral("shell"));
        QVERIFY(signInOrCreate(m_email));
        signOut();
        // The sign-in above reached the router's notifier directly; the window must start
        // from the signed-out user the auth layer now has.
        QTRY_VERIFY(currentUser() && !currentUser()->loggedIn());
        AppStateNotifier::instance().update(currentUser());
        resetAppState();
    }

    void cleanupTestCase() { delete m_engine; }

    void splashThenSignInPage()
    {
        QElapsedTimer clock;
        clock.start();
        m_engine = new QQmlApplicationEngine;
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_app = new MyAppState(m_engine, m_engine);
        m_engine->setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(m_app)}});
        m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Vexo/shell/MyApp.qml")));
        QCOMPARE(m_engine->rootObjects().size(), 1);
        auto *window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("Aplicativo para análise de cobrança do ERP Winthor"));

        // No page is built behind the splash.
        QVERIFY(m_app->loading());
        QVERIFY(!stackView()->isVisible());
        QCOMPARE(pageType(), QString());

        QTRY_COMPARE_WITH_TIMEOUT(pageType(), QStringLiteral("LoginWidget"), 10000);
        QVERIFY2(clock.elapsed() >= MyAppState::kSplashMs, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!m_app->loading());
        QVERIFY(stackView()->isVisible());
        QVERIFY(mirrorsRouter(1));
        auto *model = qobject_cast<PageModel *>(topPage()->property("model").value<QObject *>());
        QVERIFY(model && model->isInitialized());
    }

    void signingInShowsOnboardingAtTheRoot()
    {
        QVERIFY(m_app);
        QFuture<std::shared_ptr<BaseAuthUser>> signIn = authManager().signInWithEmail(nullptr, m_email, kPassword);
        QVERIFY(await(signIn));
        QVERIFY(signIn.result());
        QTRY_COMPARE_WITH_TIMEOUT(pageType(), QStringLiteral("OnboardingWidget"), 5000);
        QVERIFY(mirrorsRouter(1));
    }

    void pagesFollowTheRouter()
    {
        QVERIFY(m_app);
        AppRouter &router = m_app->router();
        router.pushNamed(QStringLiteral("LoginCopy"));
        QCOMPARE(pageType(), QStringLiteral("LoginCopyWidget"));
        QTRY_VERIFY(mirrorsRouter(2));
        router.pop();
        QCOMPARE(pageType(), QStringLiteral("OnboardingWidget"));
        QTRY_VERIFY(mirrorsRouter(1));
        // On the first page, safePop goes to the root instead.
        router.safePop();
        QCOMPARE(pageType(), QStringLiteral("OnboardingWidget"));
        QTRY_VERIFY(mirrorsRouter(1));
        // A location no route matches shows the sign-in dependent page.
        router.go(QStringLiteral("/nao-existe"));
        QCOMPARE(pageType(), QStringLiteral("OnboardingWidget"));
        QTRY_VERIFY(mirrorsRouter(1));
        router.goNamed(QStringLiteral("Menu"));
        QCOMPARE(pageType(), QStringLiteral("MenuWidget"));
        QTRY_VERIFY(mirrorsRouter(1));
        router.goNamed(QStringLiteral("onboarding"));
        QTRY_VERIFY(mirrorsRouter(1));
    }

    void routeParametersReachThePage_data()
    {
        QTest::addColumn<QVariantMap>("query");
        QTest::addColumn<QVariant>("codcli");
        QTest::newRow("typed") << QVariantMap{{QStringLiteral("codcli"), QStringLiteral("42")},
                                              {QStringLiteral("cliente"), QStringLiteral("Mercadinho")}}
                               << QVariant(42);
        // An undecodable value leaves the page's own default.
        QTest::newRow("malformed") << QVariantMap{{QStringLiteral("codcli"), QStringLiteral("x")},
                                                  {QStringLiteral("cliente"), QStringLiteral("Mercadinho")}}
                                   << QVariant();
    }

    void routeParametersReachThePage()
    {
        QFETCH(QVariantMap, query);
        QFETCH(QVariant, codcli);
        QVERIFY(m_app);
        m_app->router().pushNamed(QStringLiteral("estabelecimentos"), query);
        QCOMPARE(pageType(), QStringLiteral("EstabelecimentosWidget"));
        QQuickItem *page = topPage();
        QVERIFY(page);
        const QVariant shown = page->property("codcli");
        QCOMPARE(shown.isValid(), codcli.isValid());
        if (codcli.isValid()) {
            // A number, not the text of the location.
            QVERIFY(shown.typeId() != QMetaType::QString);
            QCOMPARE(shown.toInt(), codcli.toInt());
        }
        QCOMPARE(page->property("cliente").toString(), QStringLiteral("Mercadinho"));
        m_app->router().pop();
        QTRY_VERIFY(mirrorsRouter(1));
    }

    void transitions_data()
    {
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<bool>("fades");
        QTest::newRow("standard") << QVariantMap() << false;
        QTest::newRow("named fade")
            << QVariantMap{{kTransitionInfoKey, QVariant::fromValue(TransitionInfo::fade(600))}} << true;
    }

    // A page pushed with a fade comes in and leaves with a fade; any other page slides
    // and keeps its opacity.
    void transitions()
    {
        QFETCH(QVariantMap, extra);
        QFETCH(bool, fades);
        QVERIFY(m_app);
        qreal lowestOpacity = 1;
        m_app->router().pushNamed(QStringLiteral("LoginCopy"), {}, extra);
        QPointer<QQuickItem> page = topPage();
        QVERIFY(page);
        auto track = [&] { lowestOpacity = std::min(lowestOpacity, page->opacity()); };
        track();
        connect(page, &QQuickItem::opacityChanged, this, track);
        QCOMPARE(stackView()->property("fadeMs").toInt(), fades ? 600 : -1);
        QTRY_VERIFY(!stackView()->property("busy").toBool());
        QCOMPARE(page->opacity(), 1.0);
        QCOMPARE(lowestOpacity < 1, fades);

        lowestOpacity = 1;
        m_app->router().pop();
        QCOMPARE(stackView()->property("fadeMs").toInt(), fades ? TransitionInfo::kReverseDurationMs : -1);
        QTRY_VERIFY(!stackView()->property("busy").toBool());
        QCOMPARE(lowestOpacity < 1, fades);
        // Released once its way out has been drawn.
        QTRY_VERIFY(!page);
        QVERIFY(mirrorsRouter(1));
    }

    void signOutSequenceReturnsToSignIn()
    {
        QVERIFY(m_app);
        QVERIFY(loggedIn());
        AppRouter &router = m_app->router();
        router.pushNamed(QStringLiteral("Menu"));
        QCOMPARE(pageType(), QStringLiteral("MenuWidget"));

        router.prepareAuthEvent();
        QVERIFY(await(authManager().signOut()));
        router.clearRedirectLocation();
        router.goNamedAuth(QStringLiteral("Login"), true);
        QCOMPARE(pageType(), QStringLiteral("LoginWidget"));
        QTRY_VERIFY(mirrorsRouter(1));
        // The sign-out itself rebuilds nothing: the page stays the one the sequence chose.
        QTest::qWait(AuthState::instance().debounceMs() + 200);
        QCOMPARE(pageType(), QStringLiteral("LoginWidget"));
        QVERIFY(mirrorsRouter(1));
    }

    void startingTheAppFollowsTheSavedSignIn()
    {
        signOut();
        QCOMPARE(firstPageOfTheApp(), QStringLiteral("LoginWidget"));
        QVERIFY(signInOrCreate(m_email));
        QCOMPARE(firstPageOfTheApp(), QStringLiteral("OnboardingWidget"));
        signOut();
    }
};

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
