// Auth against the running local backend: sign-up outcomes, error body formats, refresh
// rotation and reuse, logout scopes and expired tokens.

#include "backendprobe.h"

#include <QTest>

// Data-driven QtTest cases against the live backend; each case makes its own addresses through
// uniqueEmail, so cases share no users.
class TstBackendAuth : public QObject
{
    Q_OBJECT

private:
    // One probe for all cases; its settings are read once, at construction.
    BackendProbe probe;

    QByteArray credentials(const QString &email, const QString &password = QStringLiteral("s3cret!pw"))
    {
        // The JSON body {"email", "password"} taken by both the sign-up and the password-grant
        // endpoints.
        return QByteArray::fromStdString(vexo::Json{{"email", email.toStdString()}, {"password", password.toStdString()}}.dump());
    }
    ProbeReply refresh(const QByteArray &token)
    {
        // Sends the dated API version header, so errors come back in the {code, message} form that
        // code() reads.
        return probe.request("POST", QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                             QByteArray::fromStdString(vexo::Json{{"refresh_token", token.toStdString()}}.dump()),
                             {{"X-Supabase-Api-Version", "2024-01-01"}});
    }
    // Empty when the reply is not a JSON object or lacks code, so a comparison fails visibly
    // instead of throwing.
    static QByteArray code(const ProbeReply &reply) { return field(reply, "code"); }

private slots:
    void initTestCase()
    {
        // Fails the whole run, rather than skipping it, when the environment is missing.
        if (!probe.missingSettings().isEmpty())
            QFAIL(qPrintable(probe.missingSettings()));
    }

    void signUpOutcomes_data()
    {
        QTest::addColumn<bool>("confirmFirst");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("expected"); // "session", "user", "decoy" or an error code

        QTest::newRow("auto-confirm, new address") << false << false << 200 << QByteArray("session");
        QTest::newRow("auto-confirm, taken address") << false << true << 422 << QByteArray("user_already_exists");
        QTest::newRow("confirm first, new address") << true << false << 200 << QByteArray("user");
        // Confirm-first with a taken address still answers 200, but with a user whose id differs
        // from the owner's and who has no identities.
        QTest::newRow("confirm first, taken address") << true << true << 200 << QByteArray("decoy");
    }
    void signUpOutcomes()
    {
        QFETCH(bool, confirmFirst);
        QFETCH(bool, existing);
        QFETCH(int, status);
        QFETCH(QByteArray, expected);
        const QString email = BackendProbe::uniqueEmail(QStringLiteral("signup"));
        QByteArray ownerId;
        // The owner signs up before the fault is armed, so its own sign-up is auto-confirmed.
        if (existing)
            ownerId = probe.signUp(email).userId;
        // A one-shot confirm_email fault for this address makes its next sign-up need
        // confirmation.
        if (confirmFirst)
            QVERIFY(probe.setFaults({{"kind", "confirm_email"}, {"email", email.toStdString()}, {"count", 1}}));

        const auto reply = probe.request("POST", QStringLiteral("/auth/v1/signup"), credentials(email),
                                         {{"X-Supabase-Api-Version", "2024-01-01"}});
        QCOMPARE(reply.status, status);
        const auto body = reply.json();
        if (expected == "session") {
            QVERIFY(body.contains("access_token") && body.contains("refresh_token") && body.contains("expires_in"));
            // last_sign_in_at on the user shows the new address was signed in straight away.
            QVERIFY(body["user"].contains("last_sign_in_at"));
        } else if (expected == "user") {
            QVERIFY(!body.contains("access_token"));
            QVERIFY(!body.contains("last_sign_in_at") && !body.contains("email_confirmed_at"));
            QVERIFY(body.contains("confirmation_sent_at"));
            // Unconfirmed: the password is right, the address is not confirmed yet.
            const auto signIn = probe.request("POST", QStringLiteral("/auth/v1/token?grant_type=password"), credentials(email),
                                              {{"X-Supabase-Api-Version", "2024-01-01"}});
            QCOMPARE(signIn.status, 400);
            QCOMPARE(code(signIn), QByteArray("email_not_confirmed"));
            // Confirming through the admin endpoint with the service key must turn the earlier 400
            // into a working sign-in.
            QCOMPARE(probe.request("POST", QStringLiteral("/__admin/confirm"),
                                   QByteArray::fromStdString(vexo::Json{{"email", email.toStdString()}}.dump()), {},
                                   probe.serviceKey()).status, 204);
            QVERIFY(!probe.signIn(email).accessToken.isEmpty());
        } else if (expected == "decoy") {
            QVERIFY(!body.contains("access_token"));
            QVERIFY(body["identities"].empty());
            QVERIFY(QByteArray::fromStdString(body["id"].get<std::string>()) != ownerId);
        } else {
            QCOMPARE(code(reply), expected);
        }
    }

    void errorBodyFollowsApiVersion()
    {
        const QString email = BackendProbe::uniqueEmail(QStringLiteral("format"));
        // A real account, so the failures below come from the wrong password alone.
        QVERIFY(!probe.signUp(email).accessToken.isEmpty());
        const QString path = QStringLiteral("/auth/v1/token?grant_type=password");

        // With the dated header the server echoes it and answers {code, message}; without it, the
        // {code: 400, error_code, msg} form plus an x-sb-error-code header.
        const auto dated = probe.request("POST", path, credentials(email, QStringLiteral("wrong-pw")),
                                         {{"X-Supabase-Api-Version", "2024-01-01"}});
        QCOMPARE(dated.status, 400);
        QCOMPARE(dated.header("X-Supabase-Api-Version"), QByteArray("2024-01-01"));
        QCOMPARE_JSON(dated.json(), (vexo::Json{{"code", "invalid_credentials"}, {"message", "Invalid login credentials"}}));

        const auto plain = probe.request("POST", path, credentials(email, QStringLiteral("wrong-pw")));
        QCOMPARE(plain.status, 400);
        QVERIFY(plain.header("X-Supabase-Api-Version").isEmpty());
        QCOMPARE_JSON(plain.json(), (vexo::Json{{"code", 400}, {"error_code", "invalid_credentials"}, {"msg", "Invalid login credentials"}}));
        QCOMPARE(plain.header("x-sb-error-code"), QByteArray("invalid_credentials"));
    }

    void signUpValidation_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("code");
        // A five-character password is refused as weak with 422; an address without an at sign
        // fails validation with 400.
        QTest::newRow("short password") << BackendProbe::uniqueEmail(QStringLiteral("weak")) << "12345" << 422 << QByteArray("weak_password");
        QTest::newRow("not an address") << "no-at-sign" << "s3cret!pw" << 400 << QByteArray("validation_failed");
    }
    void signUpValidation()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(int, status);
        QFETCH(QByteArray, code);
        const auto reply = probe.request("POST", QStringLiteral("/auth/v1/signup"), credentials(email, password),
                                         {{"X-Supabase-Api-Version", "2024-01-01"}});
        QCOMPARE(reply.status, status);
        // this-> picks the member function, which the fetched local named code hides.
        QCOMPARE(this->code(reply), code);
    }

    void refreshRotatesAndDetectsReuse()
    {
        // An empty configure call returns the current settings, saved so the guard can restore
        // refreshReuseSeconds, or 10 when absent.
        const auto previous = probe.configure(vexo::Json::object());
        // A zero reuse window makes any second use of a refresh token count as reuse at once.
        probe.configure({{"refreshReuseSeconds", 0}});
        const auto restore = qScopeGuard([&] { probe.configure({{"refreshReuseSeconds", previous.value("refreshReuseSeconds", 10)}}); });
        const auto first = probe.signUp(BackendProbe::uniqueEmail(QStringLiteral("rotate")));
        QVERIFY(!first.refreshToken.isEmpty());

        const auto rotated = refresh(first.refreshToken);
        QCOMPARE(rotated.status, 200);
        const QByteArray second = QByteArray::fromStdString(rotated.json()["refresh_token"].get<std::string>());
        // Each refresh must hand out a new token.
        QVERIFY(second != first.refreshToken);

        // Replaying the used token ends the session: the current token dies with it.
        const auto replay = refresh(first.refreshToken);
        QCOMPARE(replay.status, 400);
        QCOMPARE(code(replay), QByteArray("refresh_token_already_used"));
        // After reuse is detected the rotated token is gone too, and a token never issued gets the
        // same not-found code.
        QCOMPARE(code(refresh(second)), QByteArray("refresh_token_not_found"));
        QCOMPARE(code(refresh("never-issued")), QByteArray("refresh_token_not_found"));

        // A body without refresh_token is rejected as invalid_request, under the error key since
        // no version header is sent.
        const auto empty = probe.request("POST", QStringLiteral("/auth/v1/token?grant_type=refresh_token"), "{}");
        QCOMPARE(empty.status, 400);
        QCOMPARE(field(empty, "error"), QByteArray("invalid_request"));
    }

    void refreshWithinReuseWindowIsHonoured()
    {
        // Relies on the server's reuse window, which refreshRotatesAndDetectsReuse restores after
        // changing it.
        const auto session = probe.signUp(BackendProbe::uniqueEmail(QStringLiteral("window")));
        QCOMPARE(refresh(session.refreshToken).status, 200);
        // Two clients of one session refreshing at once must not sign each other out.
        QCOMPARE(refresh(session.refreshToken).status, 200);
    }

    void logoutScopes_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<bool>("ownSessionSurvives");
        QTest::addColumn<bool>("otherSessionSurvives");
        // Rows: local ends only the caller's session, global (also the default without scope) ends
        // both, others ends all but the caller's.
        QTest::newRow("local") << "local" << false << true;
        QTest::newRow("global") << "global" << false << false;
        QTest::newRow("default is global") << "" << false << false;
        QTest::newRow("others") << "others" << true << false;
    }
    void logoutScopes()
    {
        QFETCH(QString, scope);
        QFETCH(bool, ownSessionSurvives);
        QFETCH(bool, otherSessionSurvives);
        const QString email = BackendProbe::uniqueEmail(QStringLiteral("logout"));
        const auto own = probe.signUp(email);
        // Signing in again gives a second session of the same user, the one whose fate the scope
        // decides.
        const auto other = probe.signIn(email);
        QVERIFY(!own.accessToken.isEmpty() && !other.accessToken.isEmpty());

        const QString path = scope.isEmpty() ? QStringLiteral("/auth/v1/logout") : QStringLiteral("/auth/v1/logout?scope=") + scope;
        QCOMPARE(probe.request("POST", path, {}, {}, own.accessToken).status, 204);
        // A logged-out access token is refused with 403 at once, long before it would expire.
        QCOMPARE(probe.request("GET", QStringLiteral("/auth/v1/user"), {}, {}, own.accessToken).status, ownSessionSurvives ? 200 : 403);
        QCOMPARE(probe.request("GET", QStringLiteral("/auth/v1/user"), {}, {}, other.accessToken).status, otherSessionSurvives ? 200 : 403);
        // Refresh shows whether the other session itself ended, not just its access token.
        QCOMPARE(refresh(other.refreshToken).status, otherSessionSurvives ? 200 : 400);
    }

    void currentUserNeedsAValidToken_data()
    {
        QTest::addColumn<QByteArray>("bearer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("code");
        // No bearer means no Authorization header at all, giving 401; a three-part string that is
        // not a valid token gives 403.
        QTest::newRow("no token") << QByteArray() << 401 << QByteArray("no_authorization");
        QTest::newRow("garbage") << QByteArray("a.b.c") << 403 << QByteArray("bad_jwt");
    }
    void currentUserNeedsAValidToken()
    {
        QFETCH(QByteArray, bearer);
        QFETCH(int, status);
        QFETCH(QByteArray, code);
        const auto reply = probe.request("GET", QStringLiteral("/auth/v1/user"), {}, {{"X-Supabase-Api-Version", "2024-01-01"}},
                                         bearer);
        QCOMPARE(reply.status, status);
        QCOMPARE(this->code(reply), code);
    }

    void expiredTokenIsRefusedEverywhere()
    {
        const QString email = BackendProbe::uniqueEmail(QStringLiteral("expiry"));
        QVERIFY(!probe.signUp(email).accessToken.isEmpty());
        // A one-shot fault gives the next sign-in of this address an access token that lives one
        // second.
        QVERIFY(probe.setFaults({{"kind", "jwt_lifetime"}, {"email", email.toStdString()}, {"seconds", 1}, {"count", 1}}));
        const auto session = probe.signIn(email);
        // The middle, base64url-encoded part of the token holds the claims; exp minus iat must be
        // 1.
        const auto claims = vexo::Json::parse(QByteArray::fromBase64(session.accessToken.split('.').value(1),
                                                                     QByteArray::Base64UrlEncoding).toStdString());
        QCOMPARE(claims["exp"].get<qint64>() - claims["iat"].get<qint64>(), 1);
        // 2.1 s leaves a margin over the one-second lifetime and the whole-second exp claim.
        QTest::qWait(2100);

        const auto user = probe.request("GET", QStringLiteral("/auth/v1/user"), {}, {{"X-Supabase-Api-Version", "2024-01-01"}},
                                        session.accessToken);
        QCOMPARE(user.status, 403);
        QCOMPARE(code(user), QByteArray("bad_jwt"));
        // The REST layer refuses the same expired token in its own form: 401, code PGRST303 and a
        // Bearer invalid_token challenge.
        const auto rest = probe.request("GET", QStringLiteral("/rest/v1/fixture_notes"), {}, {}, session.accessToken);
        QCOMPARE(rest.status, 401);
        QCOMPARE(code(rest), QByteArray("PGRST303"));
        QVERIFY(rest.header("WWW-Authenticate").startsWith("Bearer error=\"invalid_token\""));
        // The refresh token still renews the session.
        QCOMPARE(refresh(session.refreshToken).status, 200);
    }

    void projectKeyIsRequired_data()
    {
        QTest::addColumn<QByteArray>("apikey");
        QTest::addColumn<QByteArray>("message");
        // Passing any apikey header, even an empty one, keeps request from adding the anon key.
        QTest::newRow("missing") << QByteArray("") << QByteArray("No API key found in request");
        QTest::newRow("wrong") << QByteArray("not-a-key") << QByteArray("Invalid API key");
    }
    void projectKeyIsRequired()
    {
        QFETCH(QByteArray, apikey);
        QFETCH(QByteArray, message);
        const auto reply = probe.request("GET", QStringLiteral("/rest/v1/fixture_notes"), {}, {{"apikey", apikey}});
        QCOMPARE(reply.status, 401);
        QCOMPARE(field(reply, "message"), message);
    }
};

// Runs with a core application only: the waits need an event loop but no GUI.
QTEST_GUILESS_MAIN(TstBackendAuth)
#include "tst_backend_auth.moc"
