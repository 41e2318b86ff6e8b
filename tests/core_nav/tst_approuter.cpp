/*
 * Qt Test cases for AppRouter as it follows an AppStateNotifier: the route stack, the loading and
 * refresh signals tied to sign-in and splash state, navigation that checks a mounted flag, and how
 * query values, extra values and transition settings reach a page. Each slot builds its own
 * notifier and router, so no state carries from one test to the next. The root location "/" has no
 * fixed page: pageFor picks the sign-in or onboarding page from the notifier's current user.
 */
#include "backend/schema/uploadedfile.h"
#include "kit/nav/approuter.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexo;

namespace {

// Reports signed in exactly when it holds a uid, and leaves the second AuthUserInfo field empty.
class FakeUser : public BaseAuthUser
{
public:
    explicit FakeUser(std::optional<QString> uid) : m_uid(std::move(uid)) {}
    bool loggedIn() const override { return m_uid.has_value(); }
    AuthUserInfo authUserInfo() const override { return {m_uid, std::nullopt}; }

private:
    std::optional<QString> m_uid;
};

// Each call makes a new user object, so the notifier always receives a distinct pointer, even for
// a uid it has seen before.
std::shared_ptr<BaseAuthUser> signedIn(const QString &uid)
{
    return std::make_shared<FakeUser>(uid);
}

std::shared_ptr<BaseAuthUser> signedOut()
{
    return std::make_shared<FakeUser>(std::nullopt);
}

} // namespace

class TestAppRouter : public QObject
{
    Q_OBJECT

private slots:
    // Loading stays true until the notifier has a user and the splash is dismissed. The refresh
    // count goes from 1 to 3 across the dismissal and the sign-in, so those two steps together
    // emit two more refreshes.
    void startsOnTheSignInDependentRoot()
    {
        AppStateNotifier notifier;
        AppRouter router(&notifier);
        // The spies are attached before the first update so that the initial loading and refresh
        // signals are counted.
        QSignalSpy loading(&router, &AppRouter::loadingChanged);
        QSignalSpy refresh(&router, &AppRouter::refreshRequested);
        QCOMPARE(router.current().location, QStringLiteral("/"));
        QVERIFY(router.loading());

        notifier.update(signedOut());
        QVERIFY(router.loading()); // the splash is still up
        QCOMPARE(refresh.size(), 1);
        notifier.stopShowingSplashImage();
        QVERIFY(!router.loading());
        QCOMPARE(loading.size(), 1);
        // With no one signed in, the root resolves to the sign-in page. After the sign-in below,
        // the same entry resolves to onboarding.
        QCOMPARE(router.pageFor(router.current()), QStringLiteral("LoginWidget"));

        notifier.update(signedIn(QStringLiteral("u1")));
        QCOMPARE(refresh.size(), 3);
        QCOMPARE(router.pageFor(router.current()), QStringLiteral("OnboardingWidget"));
    }

    // prepareAuthEvent silences the refresh that the next auth change would cause, so the caller
    // must navigate explicitly afterwards, here with pushNamedAuth.
    void preparedAuthEventDoesNotRefresh()
    {
        AppStateNotifier notifier;
        AppRouter router(&notifier);
        notifier.update(signedOut());
        // The spy is created after the signed-out update, so it sees only the prepared sign-in.
        QSignalSpy refresh(&router, &AppRouter::refreshRequested);
        router.prepareAuthEvent();
        notifier.update(signedIn(QStringLiteral("u1")));
        QCOMPARE(refresh.size(), 0);
        router.pushNamedAuth(QStringLiteral("Menu"), true);
        QCOMPARE(router.pageFor(router.current()), QStringLiteral("MenuWidget"));
    }

    // goNamed replaces the whole stack (stackReplaced, depth 1), while pushNamed appends and emits
    // pushed. safePop on the only page goes back to the root instead of emptying the stack.
    void stackOperations()
    {
        AppStateNotifier notifier;
        AppRouter router(&notifier);
        QSignalSpy pushed(&router, &AppRouter::pushed);
        QSignalSpy replaced(&router, &AppRouter::stackReplaced);

        router.goNamed(QStringLiteral("Menu"));
        QCOMPARE(router.depth(), 1);
        QCOMPARE(replaced.size(), 1);
        // One page is not enough to pop.
        QVERIFY(!router.canPop());

        router.pushNamed(QStringLiteral("ListaClientesDebSUPA"));
        router.pushNamed(QStringLiteral("ListaClientesDebSUPA"));
        QCOMPARE(router.depth(), 3);
        QCOMPARE(pushed.size(), 2);
        // The same route twice is two pages.
        QVERIFY(router.stack()[1].pageKey != router.stack()[2].pageKey);

        router.safePop();
        QCOMPARE(router.depth(), 2);
        router.pop();
        QCOMPARE(router.current().name, QStringLiteral("Menu"));
        router.safePop(); // first page: go to the root
        QCOMPARE(router.depth(), 1);
        QCOMPARE(router.current().location, QStringLiteral("/"));

        // ignoreMessage has to be registered before the call that logs. A plain pop on a single
        // page only warns and keeps depth 1.
        QTest::ignoreMessage(QtWarningMsg, "nothing to pop");
        router.pop();
        QCOMPARE(router.depth(), 1);
    }

    // When mounted is false, the auth variants leave the stack alone and stackChanged never fires.
    // The same call with true navigates.
    void unmountedCallersDoNotNavigate()
    {
        AppStateNotifier notifier;
        AppRouter router(&notifier);
        QSignalSpy changed(&router, &AppRouter::stackChanged);
        router.goNamedAuth(QStringLiteral("Login"), false);
        router.pushNamedAuth(QStringLiteral("Menu"), false);
        QCOMPARE(changed.size(), 0);
        router.goNamedAuth(QStringLiteral("Login"), true);
        QCOMPARE(router.current().name, QStringLiteral("Login"));
    }

    // An unknown route name logs a warning and leaves the stack as it was. An unknown path is
    // still navigated to, but as an unmatched entry that falls back to the sign-in-dependent page.
    void unknownDestinations()
    {
        AppStateNotifier notifier;
        AppRouter router(&notifier);
        // The string form of ignoreMessage must match the whole warning. The regex form below
        // matches it anywhere in the text.
        QTest::ignoreMessage(QtWarningMsg, "no route named Nowhere");
        router.pushNamed(QStringLiteral("Nowhere"));
        QCOMPARE(router.depth(), 1);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no route for /nowhere"));
        router.go(QStringLiteral("/nowhere?a=1"));
        QVERIFY(!router.current().matched());
        QCOMPARE(router.pageFor(router.current()), QStringLiteral("LoginWidget"));
        notifier.update(signedIn(QStringLiteral("u")));
        QCOMPARE(router.pageFor(router.current()), QStringLiteral("OnboardingWidget"));
    }

    // Values are serialized into the location's query string, and reading that location back
    // restores them. A QVariant() Int entry is dropped by queryParams, so it is absent after the
    // round trip rather than empty.
    void parametersTravelThroughTheLocation()
    {
        AppStateNotifier notifier;
        AppRouter router(&notifier);
        // The strings contain &, =, %, ?, + and spaces, so they only survive if the location
        // escapes them.
        const QVariantMap query = queryParams({
            {QStringLiteral("codcli"), QVariant(), ParamType::Int},
            {QStringLiteral("cliente"), QStringLiteral("Zé & Filhos = 100%?"), ParamType::String},
            {QStringLiteral("telcob"), QStringLiteral("+55 11"), ParamType::String},
        });
        router.pushNamed(QStringLiteral("ListaTitulosDebSUPA"), query);
        const QString location = router.current().location;
        QVERIFY(location.startsWith(QStringLiteral("/ListaTitulosDebSUPA?")));

        // Reading the location back gives the same parameters.
        router.go(location);
        QCOMPARE(router.current().name, QStringLiteral("ListaTitulosDebSUPA"));
        const QVariantMap params = router.pageParameters(router.current());
        QVERIFY(!params.contains(QStringLiteral("codcli")));
        QCOMPARE(params.value(QStringLiteral("cliente")), QVariant(QStringLiteral("Zé & Filhos = 100%?")));
        QCOMPARE(params.value(QStringLiteral("telcob")), QVariant(QStringLiteral("+55 11")));
        // Through RouteParameters, an absent Int parameter reads as an invalid QVariant.
        QVERIFY(!router.parametersOf(router.current())
                     .getParam(QStringLiteral("codcli"), ParamType::Int)
                     .isValid());
    }

    // Extra values are handed to the page as objects, not as text. An UploadedFile therefore comes
    // back equal, and when a key is in both maps, the extra "nome" replaces the query "nome".
    void extraValuesArePassedAsTheyAre()
    {
        AppStateNotifier notifier;
        AppRouter router(&notifier);
        UploadedFile pdf;
        pdf.name = QStringLiteral("r.pdf");
        pdf.bytes = "%PDF";
        router.pushNamed(QStringLiteral("pdfpage"), {{QStringLiteral("nome"), QStringLiteral("query")}},
                         {{QStringLiteral("pdf"), QVariant::fromValue(pdf)},
                          {QStringLiteral("nome"), QStringLiteral("extra")}});
        const QVariantMap params = router.pageParameters(router.current());
        QCOMPARE(params.value(QStringLiteral("pdf")).value<UploadedFile>(), pdf);
        QCOMPARE(params.value(QStringLiteral("nome")), QVariant(QStringLiteral("extra")));
    }

    // Each row gives the extra map for a push and the TransitionInfo the router should report. A
    // missing key gives the app default, an explicit hasTransition false is kept, and a plain map
    // with hasTransition and durationMs is read as a fade of that duration.
    void transitions_data()
    {
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<TransitionInfo>("expected");

        QTest::newRow("none") << QVariantMap() << TransitionInfo::appDefault();
        QTest::newRow("fade 200")
            << QVariantMap{{kTransitionInfoKey, QVariant::fromValue(TransitionInfo::fade(200))}}
            << TransitionInfo::fade(200);
        QTest::newRow("fade 0") << QVariantMap{{kTransitionInfoKey, QVariant::fromValue(TransitionInfo::fade(0))}}
                                << TransitionInfo::fade(0);
        QTest::newRow("has transition false")
            << QVariantMap{{kTransitionInfoKey, QVariant::fromValue(TransitionInfo{false, TransitionInfo::Kind::Fade, 50})}}
            << TransitionInfo{false, TransitionInfo::Kind::Fade, 50};
        QTest::newRow("map from QML")
            << QVariantMap{{kTransitionInfoKey, QVariantMap{{"hasTransition", true}, {"durationMs", 200}}}}
            << TransitionInfo::fade(200);
    }

    void transitions()
    {
        QFETCH(QVariantMap, extra);
        QFETCH(TransitionInfo, expected);
        AppStateNotifier notifier;
        AppRouter router(&notifier);
        router.pushNamed(QStringLiteral("ProfileUsuario"), {}, extra);
        const TransitionInfo info = router.transitionOf(router.current());
        QCOMPARE(info, expected);
        QCOMPARE(info.hasTransition, expected.hasTransition);
    }

    // Each AsyncLoader receives the text of its query value and reports a value through done.
    // completeFutures passes true only when every loader produced a value, and an empty QVariant
    // from any loader makes it pass false. These loaders call done at once, so the result can be
    // checked straight after the call.
    void asyncParameters()
    {
        RouteEntry entry;
        entry.queryParameters = {{QStringLiteral("a"), QStringLiteral("1")},
                                 {QStringLiteral("b"), QStringLiteral("2")}};
        const RouteParameters::AsyncLoader twice = [](const QString &text, auto done) {
            done(text.toInt() * 2);
        };
        const RouteParameters::AsyncLoader failing = [](const QString &, auto done) { done({}); };

        RouteParameters plain(entry);
        QVERIFY(!plain.hasFutures());

        RouteParameters params(entry, {{QStringLiteral("a"), twice}});
        QVERIFY(params.hasFutures());
        bool result = false;
        params.completeFutures([&](bool ok) { result = ok; });
        QVERIFY(result);
        // "1" doubled by the loader is an int 2, whereas "b" is parsed from text and comes back as
        // qint64 2.
        QCOMPARE(params.getParam(QStringLiteral("a"), ParamType::Int), QVariant(2));
        QCOMPARE(params.getParam(QStringLiteral("b"), ParamType::Int), QVariant(qint64(2)));

        RouteParameters broken(entry, {{QStringLiteral("a"), twice}, {QStringLiteral("b"), failing}});
        // Setting result to true first means a false can only come from the callback.
        result = true;
        broken.completeFutures([&](bool ok) { result = ok; });
        QVERIFY(!result);
    }
};

// Runs the tests with a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestAppRouter)
#include "tst_approuter.moc"
