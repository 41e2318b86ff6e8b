// The realtime channel against a scripted Phoenix endpoint: delivery after connect and
// disconnect cycles, recovery from dropped sockets and silent heartbeats, the checks on
// echoed bindings and stale close messages, and the token push.

#include "fakephoenixserver.h"

#include "actions/conectar.h"
#include "actions/desconectar.h"
#include "backend/supabase/realtimechannel.h"
#include "backend/supabase/supaflow.h"

#include <QtTest>

using namespace vexo;

namespace {
// The channel name "public:listasconsultaapi" prefixed with "realtime:", as the topic appears on
// the wire.
const QString kTopic = QStringLiteral("realtime:public:listasconsultaapi");
}

class TestRealtimeChannel : public QObject
{
    Q_OBJECT

private:
    // The client is a process-wide singleton, so init reconfigures it for each test's fresh
    // server.
    RealtimeClient &realtime() { return SupaFlow::instance().realtime(); }

    RealtimeChannel *liveChannel()
    {
        const auto channels = realtime().channels();
        // The most recent channel is treated as the live one; null when the client has none.
        return channels.isEmpty() ? nullptr : channels.last();
    }

    bool joined()
    {
        RealtimeChannel *channel = liveChannel();
        return channel && channel->state() == RealtimeChannel::State::Joined;
    }

    std::unique_ptr<FakePhoenixServer> m_server;
    int m_actions = 0;

private slots:
    void init()
    {
        // A new server on a new port for every test, so frames and connection counts start from
        // zero.
        m_server = std::make_unique<FakePhoenixServer>();
        realtime().configure(m_server->projectUrl(), QStringLiteral("anon-key"));
        realtime().setAccessToken(QStringLiteral("anon-key"));
        // A 150 ms heartbeat and 50 and 100 ms reconnect delays keep the drop and silent-heartbeat
        // cases well within the QTRY timeouts.
        realtime().setHeartbeatIntervalMs(150);
        realtime().setReconnectDelaysMs({50, 100});
        realtime().setPushTimeoutMs(2000);
        m_actions = 0;
    }

    void cleanup()
    {
        // Every test ends by leaving, waiting until the socket is closed, and failing if the
        // server recorded any unexpected frame.
        QFuture<void> left = desconectar();
        QTRY_VERIFY(left.isFinished());
        QTRY_VERIFY(!realtime().isConnected());
        QVERIFY2(m_server->unexpected().isEmpty(), qPrintable(m_server->unexpected().join('\n')));
        // The server is destroyed only after the client has disconnected, so its destructor has no
        // live sockets left to abort.
        m_server.reset();
    }

    void changeRunsActionOnceAfterCycles_data()
    {
        QTest::addColumn<int>("cycles");
        QTest::addColumn<bool>("awaitLeave");
        QTest::newRow("first connect") << 0 << true;
        QTest::newRow("three awaited cycles") << 3 << true;
        QTest::newRow("three cycles without waiting") << 3 << false;
    }

    void changeRunsActionOnceAfterCycles()
    {
        QFETCH(int, cycles);
        QFETCH(bool, awaitLeave);

        conectar([this] { ++m_actions; });
        QTRY_VERIFY(joined());
        // With awaitLeave false the next conectar starts while the previous leave is still in
        // flight, which must still end with a single channel.
        for (int i = 0; i < cycles; ++i) {
            QFuture<void> left = desconectar();
            if (awaitLeave)
                QTRY_VERIFY(left.isFinished());
            conectar([this] { ++m_actions; });
        }
        QTRY_VERIFY(joined());
        // Earlier cycles must leave no channel behind; otherwise a change could run the action
        // more than once.
        QCOMPARE(realtime().channels().size(), 1);

        const Json join = m_server->received(QStringLiteral("phx_join")).last();
        QCOMPARE(join["topic"], kTopic.toStdString());
        // On a join push, ref and join_ref are the same value.
        QCOMPARE(join["ref"], join["join_ref"]);
        QCOMPARE(join["payload"]["access_token"], "anon-key");
        QCOMPARE(join["payload"]["config"]["postgres_changes"],
                 Json::parse(R"([{"event":"*","schema":"public","table":"listasconsultaapi"}])"));

        // ignoreMessage also requires the "Reloaded." debug line to be emitted, so the test fails
        // if the action's log line never appears.
        QTest::ignoreMessage(QtDebugMsg, "Reloaded.");
        m_server->sendChange(kTopic, QStringLiteral("UPDATE"));
        QTRY_COMPARE(m_actions, 1);
        // The extra 200 ms catches late duplicate deliveries that the QTRY check would already
        // have passed over.
        QTest::qWait(200);
        QCOMPARE(m_actions, 1);
    }

    void recoversAndRejoins_data()
    {
        QTest::addColumn<bool>("silenceHeartbeats");
        QTest::newRow("server drops the socket") << false;
        QTest::newRow("heartbeats stop being answered") << true;
    }

    void recoversAndRejoins()
    {
        QFETCH(bool, silenceHeartbeats);
        conectar([this] { ++m_actions; });
        QTRY_VERIFY(joined());
        const QString firstJoinRef = m_server->lastJoinRef(kTopic);

        if (silenceHeartbeats)
            m_server->answerHeartbeats = false;
        else
            m_server->dropConnections();
        // A second accepted connection proves the client reconnected. In the silent case it can
        // only have noticed through unanswered heartbeats.
        QTRY_COMPARE(m_server->connectionsAccepted(), 2);
        // Heartbeat answers are turned back on so the new connection is not dropped in turn.
        m_server->answerHeartbeats = true;

        QTRY_VERIFY(joined());
        // The rejoin must use a new join ref rather than reuse the first one.
        QVERIFY(m_server->lastJoinRef(kTopic) != firstJoinRef);
        QTest::ignoreMessage(QtDebugMsg, "Reloaded.");
        m_server->sendChange(kTopic, QStringLiteral("INSERT"));
        QTRY_COMPARE(m_actions, 1);
    }

    void mismatchedBindingsAreNotListenedTo()
    {
        m_server->echoMismatchingBindings = true;
        // The join reply echoes a different table, which must be logged as a warning and end in
        // exactly one leave.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("bindings differ"));
        conectar([this] { ++m_actions; });
        QTRY_COMPARE(m_server->received(QStringLiteral("phx_leave")).size(), 1);
        // A change sent after that leave must not run the action.
        m_server->sendChange(kTopic, QStringLiteral("UPDATE"));
        QTest::qWait(200);
        QCOMPARE(m_actions, 0);
    }

    void staleCloseIsIgnoredAndCurrentCloseRejoins()
    {
        conectar([this] { ++m_actions; });
        QTRY_VERIFY(joined());
        const QString joinRef = m_server->lastJoinRef(kTopic);

        // A close whose ref "9999" matches no current join must be ignored: the channel stays
        // joined and no second join is sent.
        m_server->sendFrame({{"topic", kTopic.toStdString()}, {"event", "phx_close"},
                             {"payload", Json::object()}, {"ref", "9999"}});
        QTest::qWait(100);
        QVERIFY(joined());
        QCOMPARE(m_server->received(QStringLiteral("phx_join")).size(), 1);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("closed by the server"));
        // A close carrying the current join ref counts as a real server close, which logs a
        // warning and leads to a second join.
        m_server->sendFrame({{"topic", kTopic.toStdString()}, {"event", "phx_close"},
                             {"payload", Json::object()}, {"ref", joinRef.toStdString()}});
        QTRY_COMPARE(m_server->received(QStringLiteral("phx_join")).size(), 2);
        QTRY_VERIFY(joined());
    }

    void changeOfAnotherEventTypeIsNotDelivered()
    {
        // The channel is built directly with a single INSERT binding instead of going through
        // conectar.
        RealtimeChannel *channel = realtime().channel(QStringLiteral("public:listasconsultaapi"));
        channel->onPostgresChanges(QStringLiteral("INSERT"), QStringLiteral("public"),
                                   QStringLiteral("listasconsultaapi"), [this](const Json &) { ++m_actions; });
        channel->subscribe();
        QTRY_VERIFY(joined());
        // Of the three changes, the DELETE has the wrong type and the second INSERT has another
        // binding id, so only the last one may run the action.
        m_server->sendChange(kTopic, QStringLiteral("DELETE"));
        m_server->sendChange(kTopic, QStringLiteral("INSERT"), FakePhoenixServer::kBindingId + 1);
        m_server->sendChange(kTopic, QStringLiteral("INSERT"));
        QTRY_COMPARE(m_actions, 1);
        QTest::qWait(100);
        QCOMPARE(m_actions, 1);
    }

    void newTokenIsPushedToJoinedChannel()
    {
        conectar([this] { ++m_actions; });
        QTRY_VERIFY(joined());
        // Changing the token while joined must send exactly one access_token push.
        realtime().setAccessToken(QStringLiteral("user-token-2"));
        QTRY_COMPARE(m_server->received(QStringLiteral("access_token")).size(), 1);
        const Json push = m_server->received(QStringLiteral("access_token")).first();
        QCOMPARE(push["payload"]["access_token"], "user-token-2");
        // The push carries the join ref of the current join.
        QCOMPARE(QString::fromStdString(push["join_ref"]), m_server->lastJoinRef(kTopic));
    }

    void socketClosesWhenLastChannelLeaves()
    {
        conectar([this] { ++m_actions; });
        QTRY_VERIFY(joined());
        QCOMPARE(m_server->connectionCount(), 1);
        QFuture<void> left = desconectar();
        QTRY_VERIFY(left.isFinished());
        QTRY_COMPARE(m_server->connectionCount(), 0);
        QVERIFY(!realtime().isConnected());
        QTest::qWait(300); // no reconnect without channels
        // Still one accepted connection after the wait, so leaving the last channel did not
        // trigger a reconnect.
        QCOMPARE(m_server->connectionsAccepted(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRealtimeChannel)
#include "tst_realtimechannel.moc"
