// The open titles screen: what it asks for and when, the table's cell texts, and the
// send and manual-record actions with the values they hand on.

#include "collectionfixture.h"

#include "actions/sendwhatsappmessage.h"
#include "app/usermessages.h"
#include "platform/platformservices.h"
#include "platform/recordingplatform.h"
#include "pages/lista_titulos_deb_s_u_p_a/listatitulosdebsupamodel.h"

#include <QtTest>

using namespace vexo;
using namespace vexo::test;
using Model = ListaTitulosDebSUPAModel;

namespace {

// The second row lacks dates, the title number, the instalment and the line, to exercise each
// fallback text.
const Json kTitles = Json::array({
    Json{{"S_DUPLICPREST", "1001-1"}, {"F_VALOR", 1234.5}, {"D_DTVENC", "10/03/2024"}, {"D_DTEMISSAO", "10/02/2024"},
         {"I_COBRANCAS", 2}, {"I_DUPLIC", 1001}, {"S_PREST", "1"}, {"I_NUMTRANSVENDA", 555}, {"I_CODFILIAL", 1},
         {"S_LINHADIGFORMATADA", "00190.00009 01234.567890"}},
    Json{{"F_VALOR", 100}, {"I_DUPLIC", 1002}, {"I_NUMTRANSVENDA", 556}, {"I_CODFILIAL", 2}},
});

// The template holds every placeholder the send replaces. The expected message shows [juros] as
// "X".
const Json kTemplate = Json::array({Json{{"id", 7}, {"codempresa", 4}, {"n8n", false},
                                         {"modelo", "Olá [cliente] ([cnpjcliente]), título [duplic] de [valortitulo] "
                                                    "emitido [dtemissao] vence [dtvenc]. [linhadig] [juros]"}}});

// Sets the values the list screen hands over; the billing phone is deliberately empty.
void setRoute(Model &model)
{
    model.setCodcli(qint64(123));
    model.setCliente(QStringLiteral("Mercadinho São João"));
    model.setCnpjcliente(QStringLiteral("12.345.678/0001-90"));
    model.setTelcob(QString());
    model.setTelcobformatado(QStringLiteral("5585999990000"));
}

} // namespace

class TestListaTitulos : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_backend = std::make_unique<ScriptedBackend>();
        prepareCollector(*m_backend);
        m_backend->answerJson(ScriptedBackend::kTitles, kTitles);
        m_backend->answerJson(ScriptedBackend::kTemplate, kTemplate);
        // The recording launcher logs each canLaunch and launch call. It claims the "whatsapp"
        // scheme so a send gets through to launch.
        m_launcher = std::make_shared<RecordingUrlLauncher>();
        m_launcher->handledSchemes = {QStringLiteral("whatsapp")};
        PlatformServices::instance().setUrlLauncher(m_launcher);
    }
    void cleanup()
    {
        // Restores the real platform services before the next test installs its own.
        PlatformServices::instance().resetToDefaults();
        QVERIFY2(m_backend->unexpected().isEmpty(), qPrintable(m_backend->unexpected().join(", ")));
        m_backend.reset();
    }

    void openingAsksForTemplateAndTitlesOnce()
    {
        Model model;
        setRoute(model);
        QFuture<void> built = model.rebuild();
        QTRY_VERIFY(built.isFinished());
        QCOMPARE(m_backend->count(ScriptedBackend::kTemplate), 1);
        QCOMPARE(m_backend->count(ScriptedBackend::kTitles), 1);
        const RecordedRequest templateQuery = m_backend->requestsTo(ScriptedBackend::kTemplate).first();
        // The template is filtered to company 4 and to rows whose n8n flag is false.
        QVERIFY(templateQuery.query.contains("codempresa=eq.4"));
        QVERIFY(templateQuery.query.contains("n8n=eq.false"));
        // The customer code is sent as the string "123".
        QCOMPARE(m_backend->requestsTo(ScriptedBackend::kTitles).first().json()["params"].value("I_CODCLI", ""), "123");
        QVERIFY(model.templateAnswered());
        QVERIFY(model.titlesAnswered());

        // A closed sheet asks again for both.
        model.sheetClosed();
        QTRY_COMPARE(m_backend->count(ScriptedBackend::kTitles), 2);
        QTRY_COMPARE(m_backend->count(ScriptedBackend::kTemplate), 2);
    }

    void cellTexts()
    {
        Model model;
        setRoute(model);
        QFuture<void> built = model.rebuild();
        QTRY_VERIFY(built.isFinished());
        QCOMPARE(model.titles().size(), 2);
        const QVariantMap first = model.titles().at(0).toMap();
        QCOMPARE(first.value("duplic").toString(), QStringLiteral("1001-1"));
        // The cell value uses "." for thousands and "," for decimals, so 1234.5 shows as
        // "1.234,5".
        QCOMPARE(first.value("valor").toString(), QStringLiteral("1.234,5"));
        QCOMPARE(first.value("dtvenc").toString(), QStringLiteral("10/03/2024"));
        QCOMPARE(first.value("cobrancas").toString(), QStringLiteral("2"));
        const QVariantMap bare = model.titles().at(1).toMap();
        // The missing fields show as "0" for the number and the charge count, and "." for the due
        // date.
        QCOMPARE(bare.value("duplic").toString(), QStringLiteral("0"));
        QCOMPARE(bare.value("dtvenc").toString(), QStringLiteral("."));
        QCOMPARE(bare.value("cobrancas").toString(), QStringLiteral("0"));
    }

    // An error status with an object body still marks the titles as answered.
    void aBodyThatIsNotAListLeavesAnEmptyTable()
    {
        m_backend->answer(ScriptedBackend::kTitles, 400, R"({"message":"bad"})");
        Model model;
        setRoute(model);
        QFuture<void> built = model.rebuild();
        QTRY_VERIFY(built.isFinished());
        QVERIFY(model.titlesAnswered());
        QVERIFY(model.titles().isEmpty());
    }

    // The message value has no thousands separator and always keeps a decimal digit, so 100
    // becomes "100.0".
    void plainDecimal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 100.0 << "100.0";
        QTest::newRow("fraction") << 1234.5 << "1234.5";
        QTest::newRow("cents") << 0.1 << "0.1";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("large") << 1234567.89 << "1234567.89";
    }
    void plainDecimal()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Model::plainDecimal(value), text);
    }

    void sendBuildsTheMessageAndOffersTheRecord()
    {
        Model model;
        setRoute(model);
        QFuture<void> built = model.rebuild();
        QTRY_VERIFY(built.isFinished());
        // The spy catches the automated-record request the send emits after launching WhatsApp.
        QSignalSpy sheet(&model, &Model::automatedRecordRequested);

        QFuture<void> sent = model.sendMessage(0);
        QTRY_VERIFY(sent.isFinished());
        // Each placeholder is replaced from the route values and the first row. The value goes
        // through plainDecimal, so 1234.5 stays "1234.5".
        QCOMPARE(model.mensagem(),
                 QStringLiteral("Olá Mercadinho São João (12.345.678/0001-90), título 1001-1 de 1234.5 emitido "
                                "10/02/2024 vence 10/03/2024. 00190.00009 01234.567890 X"));
        QCOMPARE(sheet.size(), 1);
        // WhatsApp gets the message, encoded, for the formatted phone.
        const QString link = whatsAppAppLink(QStringLiteral("5585999990000"), model.mensagem());
        // The text is percent-encoded as UTF-8: "á" becomes %C3%A1, a space %20 and "/" %2F.
        QVERIFY(link.contains(QStringLiteral("text=Ol%C3%A1%20Mercadinho%20S%C3%A3o%20Jo%C3%A3o%20(12.345.678%2F0001-90)")));
        // The launcher is asked whether it can open the link before it is told to launch it.
        QCOMPARE(m_launcher->log, (QStringList{"canLaunch " + link, "launch " + link}));
        const QVariantMap parameters = sheet.first().first().toMap();
        QCOMPARE(parameters.value("codcli").toString(), QStringLiteral("123"));
        QCOMPARE(parameters.value("numtransvenda").toString(), QStringLiteral("555"));
        QCOMPARE(parameters.value("duplic").toString(), QStringLiteral("1001"));
        QCOMPARE(parameters.value("prest").toString(), QStringLiteral("1"));
        QCOMPARE(parameters.value("codfilial").toString(), QStringLiteral("1"));
        QCOMPARE(parameters.value("telcob").toString(), QString());

        // A title without dates, number or line: "." and "0" stand in, 100 is "100.0".
        sent = model.sendMessage(1);
        QTRY_VERIFY(sent.isFinished());
        QVERIFY(model.mensagem().contains(QStringLiteral("título 0 de 100.0 emitido . vence .. . X")));
        QCOMPARE(sheet.last().first().toMap().value("prest").toString(), QStringLiteral("0"));
    }

    // Unlike the automated record, a missing instalment stays empty here.
    void manualRecordKeepsAnEmptyInstalment()
    {
        Model model;
        setRoute(model);
        QFuture<void> built = model.rebuild();
        QTRY_VERIFY(built.isFinished());
        QSignalSpy sheet(&model, &Model::manualRecordRequested);
        model.openManualRecord(1);
        QCOMPARE(sheet.size(), 1);
        const QVariantMap parameters = sheet.first().first().toMap();
        QCOMPARE(parameters.value("prest").toString(), QString());
        QCOMPARE(parameters.value("numtransvenda").toString(), QStringLiteral("556"));
        QCOMPARE(parameters.value("codfilial").toString(), QStringLiteral("2"));
    }

    // A template list with no row and a row whose "modelo" is null both leave no template text.
    void sendWithoutATemplateSaysSo_data()
    {
        QTest::addColumn<QByteArray>("templateRows");
        QTest::newRow("no row") << QByteArray("[]");
        QTest::newRow("null modelo") << QByteArray(R"([{"id":7,"modelo":null}])");
    }
    void sendWithoutATemplateSaysSo()
    {
        QFETCH(QByteArray, templateRows);
        m_backend->answer(ScriptedBackend::kTemplate, 200, templateRows);
        Model model;
        setRoute(model);
        QFuture<void> built = model.rebuild();
        QTRY_VERIFY(built.isFinished());
        QVERIFY(model.templateAnswered());
        QVERIFY(!model.templateText());

        MessageRecorder messages;
        QSignalSpy sheet(&model, &Model::automatedRecordRequested);
        QFuture<void> sent = model.sendMessage(0);
        QTRY_VERIFY(sent.isFinished());
        // Without a template nothing is launched and no record sheet is offered; one snack bar
        // explains why.
        QCOMPARE(sheet.size(), 0);
        QVERIFY(m_launcher->log.isEmpty());
        QCOMPARE(messages.snackBars().size(), 1);
        QVERIFY(model.mensagem().isEmpty());
    }

private:
    std::unique_ptr<ScriptedBackend> m_backend;
    // Shared with PlatformServices, which holds it until cleanup resets the services.
    std::shared_ptr<RecordingUrlLauncher> m_launcher;
};

QTEST_MAIN(TestListaTitulos)
#include "tst_listatitulosmodel.moc"
