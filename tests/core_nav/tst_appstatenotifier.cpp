/*
 * Qt Test cases for AppStateNotifier: when loading ends, when changed is emitted as users come and
 * go, the one-shot silencing of an auth change, the kept first user, and redirects that apply only
 * while signed in. Users are built from a uid string, and a null pointer stands for signed out.
 */
#include "kit/nav/appstatenotifier.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexo;

namespace {

// A user as the auth layer produces them: with a uid when signed in, without when not.
class FakeUser : public BaseAuthUser
{
public:
    explicit FakeUser(std::optional<QString> uid) : m_uid(std::move(uid)) {}
    bool loggedIn() const override { return m_uid.has_value(); }
    AuthUserInfo authUserInfo() const override { return {m_uid, std::nullopt}; }

private:
    std::optional<QString> m_uid;
};

// A null pointer gives a signed-out user. Any other text is read as Latin-1 and becomes the uid.
std::shared_ptr<BaseAuthUser> user(const char *uid)
{
    return std::make_shared<FakeUser>(uid ? std::optional<QString>(QString::fromLatin1(uid))
                                          : std::nullopt);
}

} // namespace

class TestAppStateNotifier : public QObject
{
    Q_OBJECT

private slots:
    // Loading needs both a dismissed splash and a user, in either order. A signed-out user counts
    // as having a user.
    void splashLastsUntilUserAndDismissal()
    {
        AppStateNotifier n;
        QVERIFY(n.loading());
        QVERIFY(!n.loggedIn());
        n.stopShowingSplashImage();
        QVERIFY(n.loading()); // still no user
        n.update(user(nullptr));
        QVERIFY(!n.loading());
        QVERIFY(!n.loggedIn());
    }

    // Each row lists the successive uids and whether each update should emit changed. Repeating
    // the same signed-in uid is silent, but two signed-out updates both notify.
    void notifiesOnIdentityChanges_data()
    {
        QTest::addColumn<QStringList>("uids"); // "-" is a signed-out user
        QTest::addColumn<QList<bool>>("notifies");

        QTest::newRow("first user") << QStringList{"a"} << QList<bool>{true};
        QTest::newRow("token refresh, same user") << QStringList{"a", "a"} << QList<bool>{true, false};
        QTest::newRow("different user") << QStringList{"a", "b"} << QList<bool>{true, true};
        QTest::newRow("sign out and in") << QStringList{"a", "-", "a"} << QList<bool>{true, true, true};
        QTest::newRow("signed out twice") << QStringList{"-", "-"} << QList<bool>{true, true};
    }

    void notifiesOnIdentityChanges()
    {
        QFETCH(QStringList, uids);
        QFETCH(QList<bool>, notifies);
        AppStateNotifier n;
        QSignalSpy spy(&n, &AppStateNotifier::changed);
        for (int i = 0; i < uids.size(); ++i) {
            const QByteArray uid = uids[i].toLatin1();
            // The QByteArray is kept in a local so the pointer from constData stays valid during
            // the call.
            n.update(user(uid == "-" ? nullptr : uid.constData()));
            QCOMPARE(spy.size(), notifies[i] ? 1 : 0);
            // Clearing the spy after each step makes each comparison count only that update.
            spy.clear();
        }
    }

    // setNotifyOnAuthChange(false) silences only the next update and then resets itself to true.
    void preparedEventSilencesExactlyOneUpdate()
    {
        AppStateNotifier n;
        QSignalSpy spy(&n, &AppStateNotifier::changed);
        n.setNotifyOnAuthChange(false);
        n.update(user("a"));
        QCOMPARE(spy.size(), 0);
        QVERIFY(n.notifyOnAuthChange());
        n.update(user("b"));
        QCOMPARE(spy.size(), 1);

        // The silence is used up even by an update that would not have notified.
        n.setNotifyOnAuthChange(false);
        // The b-to-b update would not have notified anyway, but it still uses up the silence. The
        // c update therefore raises the count from 1 to 2.
        n.update(user("b"));
        n.update(user("c"));
        QCOMPARE(spy.size(), 2);
    }

    // initialUser keeps the first pointer it received, while user() follows the latest update.
    void keepsTheFirstUser()
    {
        AppStateNotifier n;
        const auto first = user("a");
        n.update(first);
        n.update(user("b"));
        QCOMPARE(n.initialUser(), first);
        QCOMPARE(n.user()->uid(), std::optional<QString>(QStringLiteral("b")));
    }

    // A stored redirect location only counts once someone is signed in. After clearing,
    // getRedirectLocation returns an empty optional.
    void redirectOnlyWhenSignedIn()
    {
        AppStateNotifier n;
        n.setRedirectLocation(QStringLiteral("/menu"));
        QVERIFY(!n.shouldRedirect());
        n.update(user("a"));
        QVERIFY(n.shouldRedirect());
        n.clearRedirectLocation();
        QVERIFY(!n.shouldRedirect());
        QVERIFY(!n.getRedirectLocation());
    }
};

QTEST_GUILESS_MAIN(TestAppStateNotifier)
#include "tst_appstatenotifier.moc"
