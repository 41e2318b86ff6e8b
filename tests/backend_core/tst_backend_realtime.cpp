// /realtime/v1/websocket against the running local backend: the Phoenix channel protocol
// (join reply, system message, heartbeats, leave, token updates) in both serializations,
// and change delivery narrowed by binding filters and by what the subscriber may see.

#include "backendprobe.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>

namespace {

/// One realtime socket; frames are kept as vsn 1.0.0-shaped objects whatever the wire.
class Socket
{
public:
    // Only a vsn of exactly "2.0.0" switches to the array serialization, and any other string is
    // handled locally in the 1.0.0 object shape. The apikey query item is left out when the key is
    // empty, which is how socketNeedsAProjectKey reaches the server's refusal. The marker query
    // item lets a fault target just this connection by matching its path.
    Socket(const BackendProbe &probe, const QByteArray &apikey, const QString &vsn = QStringLiteral("1.0.0"),
           const QString &marker = {})
        : m_v2(vsn == QLatin1String("2.0.0"))
    {
        QUrl url(probe.baseUrl() + QStringLiteral("/realtime/v1/websocket"));
        // The URL is built from the probe's base URL and the scheme is then replaced by ws,
        // whatever scheme the base URL had.
        url.setScheme(QStringLiteral("ws"));
        QUrlQuery query;
        if (!apikey.isEmpty())
            query.addQueryItem(QStringLiteral("apikey"), QString::fromUtf8(apikey));
        query.addQueryItem(QStringLiteral("vsn"), vsn);
        if (!marker.isEmpty())
            query.addQueryItem(QStringLiteral("marker"), marker);
        url.setQuery(query);
        // Under vsn 2.0.0, five-element arrays are rewritten into objects with the keys join_ref,
        // ref, topic, event and payload, in wire order. This lets next, reply and event use one
        // predicate for both serializations. Any other frame is stored exactly as parsed.
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            auto json = vexo::Json::parse(text.toStdString(), nullptr, false);
            if (m_v2 && json.is_array() && json.size() == 5)
                json = {{"join_ref", json[0]}, {"ref", json[1]}, {"topic", json[2]}, {"event", json[3]}, {"payload", json[4]}};
            m_frames.push_back(json);
        });
        m_socket.open(url);
    }

    // Returns at once if the socket is already connected, because the connected signal may have
    // fired before the spy existed. For the same race, the state is checked again after the 5 s
    // wait.
    bool waitConnected()
    {
        if (m_socket.state() == QAbstractSocket::ConnectedState)
            return true;
        QSignalSpy connected(&m_socket, &QWebSocket::connected);
        return connected.wait(5000) || m_socket.state() == QAbstractSocket::ConnectedState;
    }
    QWebSocket &raw() { return m_socket; }

    // Under vsn 2.0.0 the frame is sent as [join_ref, ref, topic, event, payload]. Otherwise it is
    // an object whose join_ref is null unless one is given. Heartbeats rely on that null default.
    void push(const std::string &topic, const std::string &event, const vexo::Json &payload, const std::string &ref,
              const vexo::Json &joinRef = nullptr)
    {
        const vexo::Json frame = m_v2 ? vexo::Json::array({joinRef, ref, topic, event, payload})
                                      : vexo::Json{{"topic", topic}, {"event", event}, {"payload", payload}, {"ref", ref}, {"join_ref", joinRef}};
        m_socket.sendTextMessage(QString::fromStdString(frame.dump()));
    }

    /// The next frame (in arrival order) that `match` accepts; null after the timeout.
    vexo::Json next(const std::function<bool(const vexo::Json &)> &match, int timeoutMs = 5000)
    {
        // Each round scans the buffered frames oldest first and removes only the first match, so a
        // later call never sees it again. Frames that don't match stay buffered, so waiting for a
        // reply doesn't lose an event that arrived earlier. The timeout is checked after the scan,
        // so a frame that is already buffered is still found. The overall wait can run past
        // timeoutMs by about one 20 ms step.
        QElapsedTimer timer;
        timer.start();
        while (true) {
            for (size_t i = 0; i < m_frames.size(); ++i) {
                if (match(m_frames[i])) {
                    vexo::Json found = m_frames[i];
                    m_frames.erase(m_frames.begin() + qsizetype(i));
                    return found;
                }
            }
            if (timer.elapsed() > timeoutMs)
                return nullptr;
            // Runs the event loop, so the message handler can append newly arrived frames before
            // the next scan.
            QTest::qWait(20);
        }
    }
    vexo::Json reply(const std::string &ref, int timeoutMs = 5000)
    {
        // The ref is compared as JSON against a string, so it must match the string refs that push
        // sends, such as "1".
        return next([&](const vexo::Json &f) { return f.value("event", "") == "phx_reply" && f.value("ref", vexo::Json()) == ref; },
                    timeoutMs);
    }
    vexo::Json event(const std::string &name, int timeoutMs = 5000)
    {
        return next([&](const vexo::Json &f) { return f.value("event", "") == name; }, timeoutMs);
    }

private:
    QWebSocket m_socket;
    bool m_v2;
    std::vector<vexo::Json> m_frames;
};

// Every join asks for broadcast without ack or self, an empty presence key and a non-private
// channel. Only the change bindings and the access token vary between tests.
vexo::Json joinPayload(const vexo::Json &changes, const QByteArray &token)
{
    return {{"config", {{"broadcast", {{"ack", false}, {"self", false}}}, {"presence", {{"key", ""}}},
                        {"postgres_changes", changes}, {"private", false}}},
            {"access_token", token.toStdString()}};
}

// An unfiltered binding for every event on public.fixture_notes. It doubles as the expected echo,
// so its keys must be exactly what the server returns apart from id.
const vexo::Json kAllNotes = {{"event", "*"}, {"schema", "public"}, {"table", "fixture_notes"}};

} // namespace

class TstBackendRealtime : public QObject
{
    Q_OBJECT

private:
    // A single user is signed up in initTestCase and shared by every test function below.
    BackendProbe probe;
    ProbeSession user;

private slots:
    void initTestCase()
    {
        if (!probe.missingSettings().isEmpty())
            QFAIL(qPrintable(probe.missingSettings()));
        user = probe.signUp(BackendProbe::uniqueEmail(QStringLiteral("realtime")));
        QVERIFY(!user.accessToken.isEmpty());
    }

    void joinEchoesEntriesAndSubscribes()
    {
        Socket socket(probe, probe.anonKey());
        QVERIFY(socket.waitConnected());
        const vexo::Json filtered = {{"event", "INSERT"}, {"schema", "public"}, {"table", "fixture_notes"}, {"filter", "title=eq.x"}};
        // The topic carries a realtime: prefix, and the system message at 141 is expected to name
        // the channel without it.
        socket.push("realtime:public:fixture_notes", "phx_join", joinPayload({kAllNotes, filtered}, user.accessToken), "1", "1");
        const auto reply = socket.reply("1");
        QCOMPARE_JSON(reply["payload"]["status"], "ok");
        const auto echoed = reply["payload"]["response"]["postgres_changes"];
        // The echoed entries are checked by index, so the server must return them in the order
        // they were sent.
        QCOMPARE(echoed.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            vexo::Json withoutId = echoed[i];
            QVERIFY(withoutId["id"].is_number_integer());
            withoutId.erase("id");
            QCOMPARE_JSON(withoutId, (i == 0 ? kAllNotes : filtered)); // the same keys, nothing added
        }
        // The reply frame has no join_ref key at all, not even a null one.
        QVERIFY(!reply.contains("join_ref")); // vsn 1.0.0 frames have none
        // The system message may arrive before or after the reply; next finds it either way,
        // because the buffer keeps unmatched frames.
        const auto system = socket.event("system");
        QCOMPARE_JSON(system["payload"]["message"], "Subscribed to PostgreSQL");
        QCOMPARE_JSON(system["payload"]["channel"], "public:fixture_notes");

        // Ids are stable: a second join of the same entries gets the same ones.
        Socket other(probe, probe.anonKey());
        QVERIFY(other.waitConnected());
        // A different socket and a different topic still get the same ids, so the ids follow the
        // binding entries alone.
        other.push("realtime:again", "phx_join", joinPayload({kAllNotes, filtered}, user.accessToken), "1", "1");
        QCOMPARE_JSON(other.reply("1")["payload"]["response"]["postgres_changes"], echoed);
    }

    void badTokensAreRefused_data()
    {
        QTest::addColumn<bool>("expired");
        QTest::addColumn<QString>("reason");
        QTest::newRow("garbage") << false << "InvalidJWTToken: Invalid token";
        QTest::newRow("expired") << true << "InvalidJWTToken: Token has expired";
    }
    void badTokensAreRefused()
    {
        QFETCH(bool, expired);
        QFETCH(QString, reason);
        // The "garbage" row sends this string, which is not a valid token.
        QByteArray token = "not.a.jwt";
        if (expired) {
            const QString email = BackendProbe::uniqueEmail(QStringLiteral("rt-expiry"));
            QVERIFY(!probe.signUp(email).accessToken.isEmpty());
            // The fault gives the next sign-in of this email a one-second token lifetime, and only
            // once. Waiting 2.1 s then lets that token expire with some margin.
            QVERIFY(probe.setFaults({{"kind", "jwt_lifetime"}, {"email", email.toStdString()}, {"seconds", 1}, {"count", 1}}));
            token = probe.signIn(email).accessToken;
            QTest::qWait(2100);
        }
        Socket socket(probe, probe.anonKey());
        QVERIFY(socket.waitConnected());
        socket.push("realtime:t", "phx_join", joinPayload(vexo::Json::array({kAllNotes}), token), "1", "1");
        const auto reply = socket.reply("1");
        QCOMPARE_JSON(reply["payload"]["status"], "error");
        // Only the start of the reason is compared. The whole reply is printed if the check fails.
        QVERIFY2(QString::fromStdString(reply["payload"]["response"].value("reason", "")).startsWith(reason),
                 reply.dump().c_str());
    }

    void heartbeatsAndSilence()
    {
        // The fault is aimed at this socket only, so other clients keep their heartbeats.
        const QString marker = QUuid::createUuid().toString(QUuid::Id128);
        Socket socket(probe, probe.anonKey(), QStringLiteral("1.0.0"), marker);
        QVERIFY(socket.waitConnected());
        socket.push("phoenix", "heartbeat", vexo::Json::object(), "7");
        QCOMPARE_JSON(socket.reply("7")["payload"], (vexo::Json{{"status", "ok"}, {"response", vexo::Json::object()}}));

        // The fault has a count of 1, so it should swallow exactly one heartbeat on the connection
        // whose path carries this marker.
        QVERIFY(probe.setFaults({{"kind", "heartbeat_silence"}, {"path", ("marker=" + marker).toStdString()}, {"count", 1}}));
        socket.push("phoenix", "heartbeat", vexo::Json::object(), "8");
        socket.push("phoenix", "heartbeat", vexo::Json::object(), "9");
        // The test waits for heartbeat 9 first. If 8 had been answered, its reply would already be
        // buffered, so the short 200 ms check on 8 is enough.
        QVERIFY(!socket.reply("9").is_null());
        QVERIFY(socket.reply("8", 200).is_null());
    }

    void dropSocketFaultClosesTheConnection()
    {
        const QString marker = QUuid::createUuid().toString(QUuid::Id128);
        Socket socket(probe, probe.anonKey(), QStringLiteral("1.0.0"), marker);
        QVERIFY(socket.waitConnected());
        QVERIFY(probe.setFaults({{"kind", "drop_socket"}, {"path", ("marker=" + marker).toStdString()}, {"count", 1}}));
        // The spy is created before the heartbeat that triggers the drop, so the disconnected
        // signal can't be missed.
        QSignalSpy closed(&socket.raw(), &QWebSocket::disconnected);
        socket.push("phoenix", "heartbeat", vexo::Json::object(), "1");
        QVERIFY(closed.wait(5000));
        QVERIFY(socket.reply("1", 100).is_null());
    }

    void leaveAndRejoinCloseTheOldJoin()
    {
        // This test uses vsn 2.0.0 so that reply frames carry a join_ref, which 212 checks is
        // echoed back.
        Socket socket(probe, probe.anonKey(), QStringLiteral("2.0.0"));
        QVERIFY(socket.waitConnected());
        const std::string topic = "realtime:public:fixture_notes";
        socket.push(topic, "phx_join", joinPayload(vexo::Json::array(), user.accessToken), "1", "1");
        QCOMPARE_JSON(socket.reply("1")["join_ref"], "1");

        // A second join on the same topic with join_ref "2" should end the first join. The
        // phx_close for it carries the old ref "1".
        socket.push(topic, "phx_join", joinPayload(vexo::Json::array(), user.accessToken), "2", "2");
        const auto closed = socket.event("phx_close");
        QCOMPARE_JSON(closed["ref"], "1"); // the old join is told it closed
        QCOMPARE_JSON(socket.reply("2")["payload"]["status"], "ok");

        // The leave and the later token update use the current join_ref "2". Once the join has
        // been left, the token update is refused.
        socket.push(topic, "phx_leave", vexo::Json::object(), "3", "2");
        QCOMPARE_JSON(socket.reply("3")["payload"]["status"], "ok");
        QCOMPARE_JSON(socket.event("phx_close")["ref"], "2");
        socket.push(topic, "access_token", {{"access_token", user.accessToken.toStdString()}}, "4", "2");
        QCOMPARE_JSON(socket.reply("4")["payload"]["status"], "error"); // no longer joined
    }

    void invalidAccessTokenClosesTheChannel()
    {
        Socket socket(probe, probe.anonKey());
        QVERIFY(socket.waitConnected());
        socket.push("realtime:x", "phx_join", joinPayload(vexo::Json::array({kAllNotes}), user.accessToken), "1", "1");
        QCOMPARE_JSON(socket.reply("1")["payload"]["status"], "ok");
        // The first token update is valid. Only the broken one that follows should close the
        // channel.
        socket.push("realtime:x", "access_token", {{"access_token", user.accessToken.toStdString()}}, "2", "1");
        socket.push("realtime:x", "access_token", {{"access_token", "broken.token.here"}}, "3", "1");
        // Only system frames whose payload extension is "system" are accepted here, so any other
        // system frame stays in the buffer.
        const auto system = socket.next([](const vexo::Json &f) {
            return f.value("event", "") == "system" && f["payload"].value("extension", "") == "system";
        });
        QCOMPARE_JSON(system["payload"]["status"], "error");
        QCOMPARE_JSON(socket.event("phx_close")["ref"], "1");
    }

    void changesFollowFiltersAndRowRules_data()
    {
        QTest::addColumn<QString>("vsn");
        QTest::newRow("vsn 1.0.0") << "1.0.0";
        QTest::newRow("vsn 2.0.0") << "2.0.0";
    }
    void changesFollowFiltersAndRowRules()
    {
        QFETCH(QString, vsn);
        // A second user, whose rows the subscriber is not allowed to see, according to the test
        // comment below.
        const auto stranger = probe.signUp(BackendProbe::uniqueEmail(QStringLiteral("stranger")));
        // A unique string used as the note body. It keeps the body=eq filter matching only rows
        // inserted by this run.
        const std::string tag = BackendProbe::uniqueEmail(QStringLiteral("rt")).toStdString();
        Socket socket(probe, probe.anonKey(), vsn);
        QVERIFY(socket.waitConnected());
        const vexo::Json filtered = {{"event", "INSERT"}, {"schema", "public"}, {"table", "fixture_notes"}, {"filter", "body=eq." + tag}};
        socket.push("realtime:notes", "phx_join", joinPayload(vexo::Json::array({filtered}), user.accessToken), "1", "1");
        // The id the server gave the single binding. A delivered change must list exactly this id.
        const auto id = socket.reply("1")["payload"]["response"]["postgres_changes"][0]["id"];
        QVERIFY(!socket.event("system").is_null());

        // Neither a row the subscriber may not see nor one outside the filter is delivered;
        // changes arrive in order, so the wanted row comes first if nothing leaked.
        const auto insert = [&](const ProbeSession &who, const vexo::Json &row) {
            return probe.request("POST", QStringLiteral("/rest/v1/fixture_notes"), QByteArray::fromStdString(row.dump()), {},
                                 who.accessToken).status;
        };
        // Insert order matters: first a matching row the subscriber may not see, then a visible
        // row outside the filter, then the only row that should be delivered.
        QCOMPARE(insert(stranger, {{"title", "theirs"}, {"body", tag}}), 201);
        QCOMPARE(insert(user, {{"title", "other"}, {"body", "elsewhere"}}), 201);
        QCOMPARE(insert(user, {{"title", "mine"}, {"body", tag}, {"tags", {"a", "b"}}}), 201);

        const auto change = socket.event("postgres_changes");
        QVERIFY(!change.is_null());
        const auto &data = change["payload"]["data"];
        QCOMPARE_JSON(change["payload"]["ids"], vexo::Json::array({id}));
        QCOMPARE_JSON(data["type"], "INSERT");
        QCOMPARE_JSON(data["record"]["title"], "mine");
        QCOMPARE_JSON(data["record"]["tags"], (vexo::Json{"a", "b"}));
        QVERIFY(!data.contains("old_record"));
        QVERIFY(data["errors"].is_null());
        // The columns list names each column with its type, and the text-array column tags is
        // expected as "_text".
        QVERIFY(std::any_of(data["columns"].begin(), data["columns"].end(),
                            [](const vexo::Json &c) { return c == vexo::Json{{"name", "tags"}, {"type", "_text"}}; }));
        QVERIFY(QString::fromStdString(data.value("commit_timestamp", "")).endsWith(QLatin1Char('Z')));
        // A 300 ms quiet window shows that nothing else was delivered after the wanted row.
        QVERIFY(socket.event("postgres_changes", 300).is_null());
    }

    void socketNeedsAProjectKey()
    {
        // An empty key makes the constructor leave apikey out of the URL, and the server is
        // expected to close the socket with this reason.
        Socket socket(probe, QByteArray());
        QSignalSpy closed(&socket.raw(), &QWebSocket::disconnected);
        QVERIFY(closed.wait(5000));
        QCOMPARE(socket.raw().closeReason(), QStringLiteral("API key is missing"));
    }
};

QTEST_GUILESS_MAIN(TstBackendRealtime)
#include "tst_backend_realtime.moc"
