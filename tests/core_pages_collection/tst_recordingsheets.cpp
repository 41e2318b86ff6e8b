// The two recording sheets: the call chain and its stop rules, the values each writes to
// the ERP's collection history, the warning when the header is refused, and the manual
// sheet's date and status rules.

#include "collectionfixture.h"

#include "components/gravar_cobranca/gravarcobrancamodel.h"
#include "components/gravar_cobranca_avulsa/gravarcobrancaavulsamodel.h"
#include "kit/formfieldcontroller.h"

#include <QtTest>

using namespace vexo;
using namespace vexo::test;

namespace {

// Short names for the two gateway inserts and the refresh RPC that the sheets call in sequence.
const QString kHeader = ScriptedBackend::kHeaderInsert;
const QString kLine = ScriptedBackend::kTitleInsert;
const QString kRefresh = ScriptedBackend::kRefresh;

} // namespace

class TestRecordingSheets : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_backend = std::make_unique<ScriptedBackend>();
        prepareCollector(*m_backend);
        // Every step accepts by default, and the status list has two entries, so each test only
        // scripts the step it wants to fail.
        m_backend->answer(kHeader, 200, R"({"result":"OK","id":1})");
        m_backend->answer(kLine, 200, R"({"result":"OK","id":1})");
        m_backend->answer(kRefresh, 200, R"({"status":"agendado","id":1})");
        m_backend->answerJson(ScriptedBackend::kStatuses,
                              Json::array({Json{{"I_CODSTATUSCOB", 1}, {"S_STATUSCOB", "WHATSAPP"}},
                                           Json{{"I_CODSTATUSCOB", 3}, {"S_STATUSCOB", "PROMESSA"}}}));
    }
    void cleanup()
    {
        QVERIFY2(m_backend->unexpected().isEmpty(), qPrintable(m_backend->unexpected().join(", ")));
        m_backend.reset();
    }

    // A refused header stops the chain and warns. A refused title line does not stop the two
    // refreshes. A refused first refresh skips the second, and neither of the last two warns.
    void automatedChainStopRules_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("warned");
        // The same key as kRefresh, so refusing it refuses every refresh.
        const QString kRefreshes = kRefresh;
        QTest::newRow("all accepted") << QString() << 200 << QStringList{kHeader, kLine, kRefresh, kRefresh} << false;
        QTest::newRow("header refused") << kHeader << 500 << QStringList{kHeader} << true;
        QTest::newRow("title line refused") << kLine << 400 << QStringList{kHeader, kLine, kRefresh, kRefresh} << false;
        QTest::newRow("first refresh refused") << kRefreshes << 500 << QStringList{kHeader, kLine, kRefresh} << false;
    }
    void automatedChainStopRules()
    {
        QFETCH(QString, failing);
        QFETCH(int, status);
        QFETCH(QStringList, calls);
        QFETCH(bool, warned);
        if (!failing.isEmpty())
            m_backend->answer(failing, status, R"({"message":"refused"})");
        MessageRecorder messages;
        GravarCobrancaModel model;
        model.setTitle({{"codcli", "123"}, {"numtransvenda", "555"}, {"duplic", "1001"}, {"prest", "1"},
                        {"codfilial", "2"}});
        QSignalSpy closed(&model, &GravarCobrancaModel::closeRequested);

        QFuture<void> recorded = model.record();
        QTRY_VERIFY(recorded.isFinished());
        // The keys list the calls in the order the server received them.
        QCOMPARE(m_backend->keys(), calls);
        QTRY_COMPARE(closed.size(), 1); // the sheet closes whatever the outcome
        QCOMPARE(messages.snackBars().size(), warned ? 1 : 0);
        if (warned) {
            // The warning text includes the refused status, and it uses the failure colour.
            QVERIFY(messages.snackBars().first().contains(QString::number(status)));
            QCOMPARE(messages.snackBarColours().first(), QStringLiteral("#ff5963"));
        }
    }

    void automatedRecordValues()
    {
        GravarCobrancaModel model;
        // A null phone (JSON null from the screen) counts as missing.
        model.setTitle({{"codcli", ""}, {"telcob", QVariant::fromValue(nullptr)}, {"numtransvenda", "555"},
                        {"duplic", "1001"}, {"prest", "0"}, {"codfilial", "2"}});
        QFuture<void> recorded = model.record();
        QTRY_VERIFY(recorded.isFinished());

        const Json header = m_backend->requestsTo(kHeader).first().json();
        QCOMPARE(header.value("codfunc", 0), 1);
        QCOMPARE(header.value("codcli", ""), "0");
        QCOMPARE(header.value("telcob", ""), "0"); // an empty phone is written as "0"
        QCOMPARE(header.value("obs1", ""), "Mensagem Automatizada WHATSAPP");
        QCOMPARE(header.value("statuscob", ""), "WHATSAPP");
        QCOMPARE(header.value("INSERESTATUSCOB", ""), "S");
        // The automated record leaves the status code and the return date empty.
        QCOMPARE(header.value("codstatuscob", "x"), "");
        QCOMPARE(header.value("DATARETORNO", "x"), "");

        const Json line = m_backend->requestsTo(kLine).first().json();
        QCOMPARE(line.value("numtransvenda", ""), "555");
        QCOMPARE(line.value("duplic", ""), "1001");
        QCOMPARE(line.value("prest", ""), "0");
        QCOMPARE(line.value("codfilial", ""), "2");
        // The line names the customer the header was written for; an empty code would
        // make its body unreadable to the gateway.
        QCOMPARE(line.value("codcli", 1), 0);
        QCOMPARE(line.value("statuscob", ""), "WHATSAPP");

        const QList<RecordedRequest> refreshes = m_backend->requestsTo(kRefresh);
        QCOMPARE(refreshes.at(0).json().value("caminhoapi", ""), "FINANCEIROListaClienteDeb");
        QCOMPARE(refreshes.at(1).json().value("caminhoapi", ""), "FINANCEIROListaTituloDeb");
        // The refresh targets the collector's route, "nordeste".
        QCOMPARE(refreshes.at(0).json().value("rotaapi", ""), "nordeste");
    }

    void manualRecordNeedsDateAndStatus()
    {
        GravarCobrancaAvulsaModel model;
        // The two status rows become parallel lists of codes and labels.
        QFuture<void> statuses = model.loadStatuses();
        QTRY_VERIFY(statuses.isFinished());
        QCOMPARE(model.statusCodes(), (QVariantList{1, 3}));
        QCOMPARE(model.statusLabels(), (QStringList{"WHATSAPP", "PROMESSA"}));
        QVERIFY(!model.canRecord());

        // Cancelling before any pick leaves the field empty.
        model.datePickerClosed(QDate());
        QCOMPARE(model.dateText(), QString());
        model.datePickerClosed(QDate(2024, 3, 5));
        // The date text has no leading zeros: 5 March 2024 is "5/3/2024".
        QCOMPARE(model.dateText(), QStringLiteral("5/3/2024"));
        QVERIFY(!model.canRecord());
        // A later cancel keeps the earlier pick and writes it back.
        model.datePickerClosed(QDate());
        QCOMPARE(model.dateText(), QStringLiteral("5/3/2024"));

        // A picked date and a chosen status together are what allow recording.
        model.statusController()->setValue(3);
        QVERIFY(model.canRecord());
        model.statusController()->setValue(QVariant());
        QVERIFY(!model.canRecord());

        // Recording while canRecord() is false sends nothing to the gateway.
        QFuture<void> recorded = model.record();
        QTRY_VERIFY(recorded.isFinished());
        QCOMPARE(m_backend->count(kHeader), 0);
    }

    void manualRecordValues()
    {
        GravarCobrancaAvulsaModel model;
        model.setTitle({{"codcli", "123"}, {"numtransvenda", "556"}, {"duplic", "1002"}, {"codfilial", "2"}});
        model.datePickerClosed(QDate(2024, 3, 5));
        model.statusController()->setValue(3);
        // The note is set through the property system under the name "note".
        model.setProperty("note", QStringLiteral("Cliente pediu retorno"));
        QSignalSpy closed(&model, &GravarCobrancaAvulsaModel::closeRequested);

        QFuture<void> recorded = model.record();
        QTRY_VERIFY(recorded.isFinished());
        QCOMPARE(m_backend->keys(), (QStringList{kHeader, kLine, kRefresh, kRefresh}));
        QTRY_COMPARE(closed.size(), 1);

        const Json header = m_backend->requestsTo(kHeader).first().json();
        QCOMPARE(header.value("codcli", ""), "123");
        QCOMPARE(header.value("telcob", "x"), ""); // as received
        QCOMPARE(header.value("obs1", ""), "Cliente pediu retorno");
        // The manual record sends "N" and the chosen code 3, where the automated one sends "S" and
        // the label.
        QCOMPARE(header.value("INSERESTATUSCOB", ""), "N");
        QCOMPARE(header.value("codstatuscob", ""), "3");
        QCOMPARE(header.value("statuscob", ""), "null"); // absent, as the call layer writes it
        // The picked date is sent with a time of midnight and milliseconds.
        QCOMPARE(header.value("DATARETORNO", ""), "2024-03-05 00:00:00.000");

        const Json line = m_backend->requestsTo(kLine).first().json();
        // The title map has no "prest", so the line carries an empty instalment.
        QCOMPARE(line.value("prest", "x"), "");
        QCOMPARE(line.value("codstatuscob", ""), "3");
        QCOMPARE(line.value("INSERESTATUSCOB", ""), "N");
        QCOMPARE(line.value("statuscob", "x"), "");
    }

    // Neither answer is a list: one is an error object, the other is not JSON.
    void statusAnswerWithoutListsLeavesAnEmptyDropDown_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("error object") << 400 << QByteArray(R"({"message":"bad"})");
        QTest::newRow("not JSON") << 500 << QByteArray("down");
    }
    void statusAnswerWithoutListsLeavesAnEmptyDropDown()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_backend->answer(ScriptedBackend::kStatuses, status, body);
        GravarCobrancaAvulsaModel model;
        QFuture<void> statuses = model.loadStatuses();
        QTRY_VERIFY(statuses.isFinished());
        // The drop-down counts as loaded even though it has no entries.
        QVERIFY(model.statusLoaded());
        QVERIFY(model.statusCodes().isEmpty());
    }

private:
    // Recreated in init, so request counts and settings never carry over between tests.
    std::unique_ptr<ScriptedBackend> m_backend;
};

QTEST_MAIN(TestRecordingSheets)
#include "tst_recordingsheets.moc"
