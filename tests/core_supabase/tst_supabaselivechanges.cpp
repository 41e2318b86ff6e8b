// Change notifications of listasconsultaapi from the local backend, as a signed-in user of
// company 4: one delivery per change after connect/disconnect cycles, and recovery after
// the server drops the socket or stops answering heartbeats.

#include "backendfixture.h"

#include "actions/conectar.h"
#include "actions/desconectar.h"
#include "auth/authstate.h"
#include "backend/supabase/realtimechannel.h"
#include "backend/supabase/supaflow.h"

#include <QUuid>
#include <QtTest>

using namespace vexo;

namespace {
// The company the test user joins and that every inserted row belongs to.
constexpr qint64 kCompany = 4;
} // namespace

// cleanup disconnects after each slot and resets m_actions, so each slot starts without a
// connection and counts only its own callback runs.
class TestSupabaseLiveChanges : public QObject
{
    Q_OBJECT

private:
    RealtimeClient &realtime() { return SupaFlow::instance().realtime(); }

    bool joined()
    {
        // Only the last channel counts: after several connect cycles it is the one conectar made
        // most recently.
        const auto channels = realtime().channels();
        return !channels.isEmpty() && channels.last()->state() == RealtimeChannel::State::Joined;
    }

    // A change of listasconsultaapi for our company, made by another party.
    bool changeListRow()
    {
        // Each row gets a unique caminhoapi, so every call inserts a new row and causes one
        // change.
        const Json row = {{"codempresa", kCompany},
                          {"caminhoapi", "teste-" + QUuid::createUuid().toString(QUuid::Id128).toStdString()},
                          {"rotaapi", "paulista"}};
        // The insert goes through the fixture, not the signed-in client. With return=minimal,
        // success is 201 and no body.
        return m_backend.serviceRequest("POST", QStringLiteral("/rest/v1/listasconsultaapi"),
                                        QByteArray::fromStdString(row.dump()), {{"Prefer", "return=minimal"}})
                   .status == 201;
    }

    BackendFixture m_backend;
    int m_actions = 0;

private slots:
    void initTestCase()
    {
        m_backend = BackendFixture::fromEnvironment();
        if (m_backend.baseUrl.isEmpty())
            QSKIP("VEXO_BACKEND_BASE_URL is not set: run through ./scripts/test, which starts the local backend");
        if (!m_backend.serves("GET", QStringLiteral("/realtime/v1/websocket")))
            QSKIP("the running local backend has no realtime service yet");
        LogCapture::install();
        QVERIFY(awaitFuture(SupaFlow::instance().initialize(m_backend.baseUrl, m_backend.anonKey)));
        AuthState::instance().start();
        QString error;
        // signUpMemberOf returns an empty result on failure and fills error with the reason.
        QVERIFY2(!BackendFixture::signUpMemberOf(kCompany, &error).isEmpty(), qPrintable(error));
        // Heartbeats every 300 ms and reconnects after 100 or 200 ms keep detection and recovery
        // inside the 5000 ms waits below.
        realtime().setHeartbeatIntervalMs(300);
        realtime().setReconnectDelaysMs({100, 200});
    }

    void cleanup()
    {
        m_backend.clearFaults();
        QVERIFY(awaitFuture(desconectar()));
        // Polled, because the disconnect can complete before isConnected turns false.
        QTRY_VERIFY(!realtime().isConnected());
        m_actions = 0;
    }

    void changeRunsActionOnceAfterThreeCycles()
    {
        conectar([this] { ++m_actions; });
        QTRY_VERIFY(joined());
        // Three disconnect/connect cycles, each registering its own callback.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(awaitFuture(desconectar()));
            conectar([this] { ++m_actions; });
        }
        QTRY_VERIFY(joined());
        QTest::qWait(300); // the server confirms the database subscription shortly after the join
        QVERIFY(changeListRow());
        // A single change must run the action once: callbacks and channels from earlier cycles
        // must not fire as well.
        QTRY_COMPARE(m_actions, 1);
        // The extra wait gives a late second delivery time to arrive before the count is checked
        // again.
        QTest::qWait(500);
        QCOMPARE(m_actions, 1);
    }

    void recoversFromConnectionFaults_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("server drops the socket") << QStringLiteral("drop_socket");
        QTest::newRow("heartbeats stop being answered") << QStringLiteral("heartbeat_silence");
    }

    void recoversFromConnectionFaults()
    {
        QFETCH(QString, fault);
        conectar([this] { ++m_actions; });
        QTRY_VERIFY(joined());
        QSignalSpy connection(&realtime(), &RealtimeClient::connectedChanged);
        // The fault kind comes from the data row: the server either drops the socket or stops
        // answering heartbeats.
        QVERIFY(m_backend.setFaults({{"kind", fault.toStdString()}}));
        // Waits for connectedChanged to report false, so the client has noticed the loss, before
        // the fault is lifted.
        QTRY_VERIFY_WITH_TIMEOUT(connection.contains(QVariantList{false}), 5000);
        QVERIFY(m_backend.clearFaults());
        // The client must reconnect and join again by itself; the test does not call conectar
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(joined(), 5000);
        QTest::qWait(300);
        QVERIFY(changeListRow());
        // After recovery, a change is still delivered exactly once, neither missed nor doubled.
        QTRY_COMPARE(m_actions, 1);
        QTest::qWait(300);
        QCOMPARE(m_actions, 1);
    }

};

QTEST_GUILESS_MAIN(TestSupabaseLiveChanges)
#include "tst_supabaselivechanges.moc"
