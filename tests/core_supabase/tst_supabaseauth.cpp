// Sign-up, sign-in, sessions and sign-out against the local backend: the snack-bar texts,
// session restore after a restart, refresh rotation, retries and the end of a session the
// server refuses to renew, the 401-refresh-retry of REST calls, the debounced user stream,
// and that no secret handled on the way reaches the log.

#include "backendfixture.h"

#include "app/usermessages.h"
#include "auth/authstate.h"
#include "auth/supabaseauthmanager.h"
#include "backend/supabase/supaflow.h"
#include "backend/supabase/tables.h"

#include <QUuid>
#include <QtTest>

using namespace vexo;

class TestSupabaseAuth : public QObject
{
    Q_OBJECT

private:
    // All slots act on the one auth client of the SupaFlow singleton, so a session, its stored
    // copy and its settings carry over from slot to slot.
    SupabaseAuthClient &auth() { return SupaFlow::instance().auth(); }

    QString newEmail() const
    {
        // QUuid::Id128 gives 32 hex digits without braces or dashes; the first 12 of them make
        // each address new, so a sign-up never meets an account left by an earlier run.
        return QStringLiteral("t%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    }

    // Creates an account (signed in afterwards) and remembers its password as a secret.
    std::shared_ptr<BaseAuthUser> createAccount(const QString &email)
    {
        // The password goes on the list before the call, so it counts as a secret even when the
        // sign-up is refused.
        m_secrets.append(m_password);
        // value_or(nullptr) folds a failed future and a successful call that yields no user into
        // the same null pointer, so callers test only the pointer.
        return awaitValue(authManager().createAccountWithEmail(this, email, m_password)).value_or(nullptr);
    }

    std::shared_ptr<BaseAuthUser> signIn(const QString &email, const QString &password)
    {
        // Same folding as createAccount: null means the call failed or gave no user.
        return awaitValue(authManager().signInWithEmail(this, email, password)).value_or(nullptr);
    }

    // Tests take a mark of m_events.size() before acting, so this returns only the events that the
    // step under test caused.
    QList<SupabaseAuthClient::Event> eventsSince(qsizetype from) const { return m_events.mid(from); }

    BackendFixture m_backend;
    // One random password per run, shared by the account created in signUpSignsIn and every later
    // sign-in with m_email.
    const QString m_password = QStringLiteral("Senh@-%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(10));
    QString m_email;
    QStringList m_secrets;
    // Filled from stateChanged in arrival order, one entry per state the client emits.
    QList<SupabaseAuthClient::Event> m_events;
    // Every user AuthState delivers, in order; tests compare the size before and after a step to
    // count deliveries.
    QList<std::shared_ptr<BaseAuthUser>> m_users;
    // Texts of every snack bar requested during the run; tests clear it before the step they
    // check.
    QStringList m_snackBars;

private slots:
    void initTestCase()
    {
        m_backend = BackendFixture::fromEnvironment();
        // An empty base URL means no backend was started, so the whole case is skipped, not
        // failed.
        if (m_backend.baseUrl.isEmpty())
            QSKIP("VEXO_BACKEND_BASE_URL is not set: run through ./scripts/test, which starts the local backend");
        // Probes the password grant endpoint so that a backend without its authentication service
        // skips the case.
        if (!m_backend.serves("POST", QStringLiteral("/auth/v1/token?grant_type=password")))
            QSKIP("the running local backend has no authentication service yet");
        // Installed before any request, so the log lines of every later slot are captured for the
        // secret check.
        LogCapture::install();

        // Connected before initialize, so the state emitted by initialization is recorded too, and
        // every session's access and refresh tokens become secrets.
        connect(&auth(), &SupabaseAuthClient::stateChanged, this, [this](const SupabaseAuthClient::State &state) {
            m_events.append(state.event);
            if (state.session)
                m_secrets << state.session->accessToken << state.session->refreshToken;
        });
        connect(&UserMessages::instance(), &UserMessages::snackBarRequested, this,
                [this](const QString &text) { m_snackBars.append(text); });

        // The remaining setup needs a finished initialization; awaitFuture is false when the
        // future did not finish properly.
        auto init = SupaFlow::instance().initialize(m_backend.baseUrl, m_backend.anonKey);
        QVERIFY(awaitFuture(init));
        // A session left over from an earlier run would make the first state a signed-in one.
        if (auth().currentSession())
            QVERIFY(awaitFuture(auth().signOut()));
        // Short retry delays, 50 and 400 ms, keep the client's retries well inside the timed waits
        // of serverFailuresDuringRefreshAreRetried.
        auth().setRetryDelaysMs(50, 400);

        // Connected before start() because start delivers the current user at once: the check on
        // the next lines expects m_users to hold that first, signed-out user already.
        connect(&AuthState::instance(), &AuthState::userChanged, this,
                [this](const std::shared_ptr<BaseAuthUser> &user) { m_users.append(user); });
        AuthState::instance().start();
        QVERIFY(!m_users.isEmpty());
        QVERIFY(!m_users.first()->loggedIn());
        QVERIFY(!loggedIn());
        QCOMPARE(currentUserUid(), QString());
    }

    void cleanup()
    {
        // Runs after every slot and every data row. It undoes what a slot may have changed:
        // injected faults, confirmation, token life (3600 s), the reuse window (10 s), auto
        // refresh and the 1000 ms debounce.
        m_backend.clearFaults();
        m_backend.setConfig({{"autoConfirm", true}, {"accessTokenSeconds", 3600}, {"refreshReuseSeconds", 10}});
        auth().setAutoRefresh(true);
        AuthState::instance().setDebounceMs(1000);
    }

    void signUpSignsIn()
    {
        // The address is kept in m_email, and later slots sign in with it, so this slot must run
        // before them.
        m_email = newEmail();
        const auto user = createAccount(m_email);
        QVERIFY(user);
        QVERIFY(user->loggedIn());
        QCOMPARE(user->email(), m_email);
        QVERIFY(loggedIn());
        QCOMPARE(currentUserEmail(), m_email);
        QCOMPARE(currentUserUid(), *user->uid());
        // Polled, because the token can reach currentJwtToken later than the sign-up future
        // finishes.
        QTRY_VERIFY(currentJwtToken().has_value());
        QCOMPARE(*currentJwtToken(), auth().currentSession()->accessToken);
        // A successful sign-up raises no snack bar.
        QVERIFY(m_snackBars.isEmpty());
    }

    void refusalsShowTheirSnackBar_data()
    {
        // When createAccount is true the row signs up again with the address taken in
        // signUpSignsIn; when false it signs in to that account. Either way the given password
        // makes the server refuse.
        QTest::addColumn<bool>("createAccount");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("e-mail already in use") << true << QStringLiteral("outra-senha-1")
                                               << QStringLiteral("Error: The email is already in use by a different account");
        QTest::newRow("wrong password") << false << QStringLiteral("senha-errada-1")
                                        << QStringLiteral("Erro na autenticação: Invalid login credentials");
    }

    void refusalsShowTheirSnackBar()
    {
        QFETCH(bool, createAccount);
        QFETCH(QString, password);
        QFETCH(QString, expectedText);
        // The wrong passwords are secrets too, so logging them also fails the final check.
        m_secrets.append(password);
        m_snackBars.clear();
        QSignalSpy hides(&UserMessages::instance(), &UserMessages::snackBarHideRequested);
        const QString uidBefore = currentUserUid();

        // The call itself succeeds, giving an optional that holds a null user; the next two checks
        // tell this apart from a failed future.
        const auto user = awaitValue(createAccount ? authManager().createAccountWithEmail(this, m_email, password)
                                                   : authManager().signInWithEmail(this, m_email, password));
        QVERIFY(user);
        QVERIFY(!*user);
        QCOMPARE(m_snackBars, QStringList{expectedText});
        // A refusal requests at least one hide along with its message.
        QVERIFY(!hides.isEmpty());
        // The refusal leaves the current user as it was.
        QCOMPARE(currentUserUid(), uidBefore);
    }

    void signUpAwaitingConfirmationGivesNoUser()
    {
        // With confirmation required, the server keeps the new account pending; cleanup turns
        // autoConfirm back on.
        QVERIFY(m_backend.setConfig({{"autoConfirm", false}}));
        m_snackBars.clear();
        const QString uidBefore = currentUserUid();
        const auto user = createAccount(newEmail());
        // A pending sign-up gives no user and no snack bar, and it does not replace the signed-in
        // user.
        QVERIFY(!user);
        QVERIFY(m_snackBars.isEmpty());
        QCOMPARE(currentUserUid(), uidBefore);
    }

    void sessionRestoredAfterRestart()
    {
        QVERIFY(signIn(m_email, m_password));
        const QString uid = currentUserUid();
        const QString refreshToken = auth().currentSession()->refreshToken;

        // A restart: the client forgets everything it had in memory and reads the store.
        auth().forgetSessionInMemory();
        QVERIFY(!auth().currentSession());
        auto restore = auth().restoreSession();
        QVERIFY(awaitFuture(restore));
        QVERIFY(auth().currentSession());
        QCOMPARE(auth().currentSession()->user.id, uid);
        // The restored session keeps the stored refresh token: restoring does not renew it.
        QCOMPARE(auth().currentSession()->refreshToken, refreshToken);
        QCOMPARE(auth().latestState()->event, SupabaseAuthClient::Event::InitialSession);
        // AuthState follows the restored session with a delay, so it is polled.
        QTRY_COMPARE(currentUserUid(), uid);
    }

    void refreshRotatesTheRefreshToken()
    {
        // Uses the session left by the previous slot and dereferences it without a check.
        const AuthSession before = *auth().currentSession();
        QString error;
        // On failure awaitValue writes the error text into error, which QVERIFY2 prints.
        const auto refreshed = awaitValue(auth().refreshSession(), &error);
        QVERIFY2(refreshed, qPrintable(error));
        const AuthSession after = *refreshed;
        QVERIFY(after.refreshToken != before.refreshToken);
        QCOMPARE(auth().currentSession()->refreshToken, after.refreshToken);
        QCOMPARE(auth().latestState()->event, SupabaseAuthClient::Event::TokenRefreshed);
        // The new access token reaches the JWT accessor later (polled), and the realtime client
        // has it already when the refresh finishes.
        QTRY_COMPARE(currentJwtToken(), std::optional(after.accessToken));
        QCOMPARE(SupaFlow::instance().realtime().accessToken(), after.accessToken);
    }

    void refreshHappensBeforeExpiry()
    {
        // A 4-second token: signed in at t, it expires at t+4 s, so auto refresh has to happen
        // within that time.
        QVERIFY(m_backend.setConfig({{"accessTokenSeconds", 4}}));
        QVERIFY(signIn(m_email, m_password));
        const QDateTime expiry = auth().currentSession()->expiresAt;
        const qsizetype mark = m_events.size();
        QTRY_VERIFY_WITH_TIMEOUT(eventsSince(mark).contains(SupabaseAuthClient::Event::TokenRefreshed), 6000);
        // TokenRefreshed is seen while the old expiry is still ahead, so the refresh ran before
        // expiry, not after it.
        QVERIFY(QDateTime::currentDateTimeUtc() < expiry);
        QVERIFY(auth().currentSession()->expiresAt > expiry);
    }

    void serverFailuresDuringRefreshAreRetried()
    {
        // The next two answers of the token endpoint are 503. The explicit refresh fails with one
        // of them, and the client's own retries use up the rest and then get through.
        QVERIFY(m_backend.setFaults({{"kind", "status"}, {"path", "/auth/v1/token"}, {"status", 503}, {"count", 2}}));
        const qsizetype mark = m_events.size();
        auto refresh = auth().refreshSession();
        QVERIFY(awaitFuture(refresh));
        try {
            // result() rethrows the exception the future holds; a value here means the fault had
            // no effect.
            refresh.result();
            QFAIL("the refresh should have failed with the injected 503");
        } catch (const BackendError &error) {
            QVERIFY(error.isRetryable());
        }
        // A retryable failure keeps the session instead of ending it.
        QVERIFY(auth().currentSession());
        QTRY_VERIFY_WITH_TIMEOUT(eventsSince(mark).contains(SupabaseAuthClient::Event::TokenRefreshed), 5000);
        // The retries end in TokenRefreshed and never in SignedOut.
        QVERIFY(!eventsSince(mark).contains(SupabaseAuthClient::Event::SignedOut));
    }

    void expiredTokenOnRestIsRefreshedOnce()
    {
        // A 1-second token, with auto refresh off so nothing renews it before the query.
        QVERIFY(m_backend.setConfig({{"accessTokenSeconds", 1}}));
        auth().setAutoRefresh(false);
        QVERIFY(signIn(m_email, m_password));
        const QString uid = currentUserUid();
        // 2200 ms is well past the 1-second life, and the next line confirms the token is expired.
        QTest::qWait(2200);
        QVERIFY(auth().currentSession()->isExpiredAt(QDateTime::currentDateTimeUtc()));

        const qsizetype mark = m_events.size();
        QString error;
        const auto rows = awaitValue(UsuariosTable().queryRows(
            [&](PostgrestFilter f) { return f.eq(QStringLiteral("id"), uid.toStdString()); }), &error);
        QVERIFY2(rows, qPrintable(error));
        QCOMPARE(rows->size(), 1);
        // The event list must be exactly one TokenRefreshed: a second refresh or a SignedOut on
        // the way fails the comparison.
        QCOMPARE(eventsSince(mark), QList{SupabaseAuthClient::Event::TokenRefreshed});
    }

    void refreshRejectedEndsTheSession()
    {
        QVERIFY(signIn(m_email, m_password));
        // One 400 answer from the token endpoint: a refusal that is not retried, unlike the 503
        // case.
        QVERIFY(m_backend.setFaults({{"kind", "status"}, {"path", "/auth/v1/token"}, {"status", 400}, {"count", 1}}));
        const qsizetype users = m_users.size();
        auto refresh = auth().refreshSession();
        QVERIFY(awaitFuture(refresh));
        QVERIFY_THROWS_EXCEPTION(BackendError, refresh.result());

        QVERIFY(!auth().currentSession());
        QCOMPARE(auth().latestState()->event, SupabaseAuthClient::Event::SignedOut);
        // The signed-out user comes through AuthState later, so the count is polled.
        QTRY_VERIFY(m_users.size() > users);
        QVERIFY(!m_users.last()->loggedIn());
        QVERIFY(!loggedIn());
        QCOMPARE(currentJwtToken(), std::nullopt);

        // Nothing is left to restore.
        auth().forgetSessionInMemory();
        // The stored copy was removed as well, so a restore brings nothing back.
        QVERIFY(awaitFuture(auth().restoreSession()));
        QVERIFY(!auth().currentSession());
    }

    // Another holder of the refresh token (a copied session) renewed it first; once the
    // server's grace period for the rotated token is over, the client's renewal with it is
    // taken as reuse: refused, and the session ends here too.
    void refreshTokenReusedAfterRotationEndsTheSession()
    {
        QVERIFY(signIn(m_email, m_password));
        // Set after the sign-in, so the sign-in itself is not affected by the zero window.
        QVERIFY(m_backend.setConfig({{"refreshReuseSeconds", 0}}));
        // The fixture sends the client's current refresh token straight to the server, outside the
        // client, so the client's copy is the rotated-out one.
        const vexo::Json body = {{"refresh_token", auth().currentSession()->refreshToken.toStdString()}};
        const auto elsewhere = m_backend.serviceRequest("POST", QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                                                        QByteArray::fromStdString(body.dump()));
        // The renewal from elsewhere has to succeed for the token to be rotated at all.
        QCOMPARE(elsewhere.status, 200);

        const qsizetype users = m_users.size();
        auto refresh = auth().refreshSession();
        QVERIFY(awaitFuture(refresh));
        QVERIFY_THROWS_EXCEPTION(BackendError, refresh.result());
        QVERIFY(!auth().currentSession());
        QTRY_VERIFY(m_users.size() > users);
        QVERIFY(!m_users.last()->loggedIn());
        QCOMPARE(currentJwtToken(), std::nullopt);
    }

    void refreshFollowedBySignOutDeliversOnlySignOut()
    {
        QVERIFY(signIn(m_email, m_password));
        // With a 400 ms debounce, the refresh and the sign-out below fall within one window.
        AuthState::instance().setDebounceMs(400);
        // Waits until the signed-in user has been delivered, so the baseline count includes it.
        QTRY_VERIFY(loggedIn());
        const qsizetype users = m_users.size();

        auto refresh = auth().refreshSession();
        QVERIFY(awaitFuture(refresh));
        QVERIFY(awaitFuture(authManager().signOut()));
        // 700 ms is longer than the 400 ms debounce, so any delivery still pending has arrived by
        // now.
        QTest::qWait(700);
        // Exactly one new delivery, and it is signed out: the refreshed signed-in user was folded
        // into it.
        QCOMPARE(m_users.size(), users + 1);
        QVERIFY(!m_users.last()->loggedIn());
    }

    void signOutClearsTheSession_data()
    {
        QTest::addColumn<bool>("serverReachable");
        QTest::newRow("server answers") << true;
        QTest::newRow("server drops the connection") << false;
    }

    void signOutClearsTheSession()
    {
        QFETCH(bool, serverReachable);
        QVERIFY(signIn(m_email, m_password));
        if (!serverReachable)
            QVERIFY(m_backend.setFaults({{"kind", "drop"}, {"path", "/auth/v1/logout"}, {"count", 1}}));

        auto signOut = authManager().signOut();
        // The session is cleared as soon as signOut is called, before the server answers.
        QVERIFY(!auth().currentSession());
        QVERIFY(awaitFuture(signOut));
        bool failed = false;
        try {
            // waitForFinished rethrows an exception the future holds; it must throw BackendError
            // only when the connection was dropped.
            signOut.waitForFinished();
        } catch (const BackendError &) {
            failed = true;
        }
        QCOMPARE(failed, !serverReachable);

        // Local sign-out happens whether or not the server answered.
        QTRY_VERIFY(!loggedIn());
        QCOMPARE(currentUserUid(), QString());
        QCOMPARE(currentUserEmail(), QString());
        auth().forgetSessionInMemory();
        // The stored session is gone in both rows, so nothing is restored.
        QVERIFY(awaitFuture(auth().restoreSession()));
        QVERIFY(!auth().currentSession());
    }

    void noSecretReachesTheLog()
    {
        // As the last slot it sees secrets from all earlier ones. More than four entries shows
        // that collection worked: m_password, the two refused passwords and the session tokens.
        QVERIFY(m_secrets.size() > 4);
        // lineContainingAny returns the first captured line that holds any secret, or an empty
        // string when none does.
        const QString leak = LogCapture::lineContainingAny(m_secrets);
        // The failure message shows only the first 40 characters of the offending line.
        QVERIFY2(leak.isEmpty(), qPrintable(QStringLiteral("a secret was logged in: ") + leak.left(40)));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestSupabaseAuth)
#include "tst_supabaseauth.moc"
