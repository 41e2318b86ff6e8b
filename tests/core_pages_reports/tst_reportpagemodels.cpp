// The report pages' models without a window: the collections table texts, the score
// cards, and the debtors report flow against a scripted server.

#include "scriptedhttpserver.h"

#include "app/appstate.h"
#include "app/settings.h"
#include "app/usermessages.h"
#include "backend/api_requests/apidelphigroup.h"
#include "backend/schema/uploadedfile.h"
#include "kit/formats.h"
#include "kit/nav/approuter.h"
#include "kit/nav/appstatenotifier.h"
#include "pages/estabelecimentos/estabelecimentosmodel.h"
#include "pages/lista_clientes_deb_por_r_c_a/listaclientesdebporrcamodel.h"
#include "pages/lista_cobranca_por_usuario/listacobrancaporusuariomodel.h"
#include "shell/navigation.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexo;

namespace {

// The report route for RCA=1 serves this, Base64-encoded, as its body.
const QByteArray kPdf = QByteArrayLiteral("%PDF-1.4\n%stand-in\n%%EOF\n");

// Spins the event loop for up to 10 s and returns false on timeout, so a hung flow fails a QVERIFY
// instead of blocking the run.
template<typename T>
bool finishes(const QFuture<T> &future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 10000);
}

} // namespace

class TestReportPageModels : public QObject
{
    Q_OBJECT

private slots:
    // Points the backend, gateway and report base URLs at the scripted server so every request
    // lands in its targets. Report paths then take the form /rel/rota1/rel8050?RCA=n. The codes 1
    // to 4 give success, an empty 200 body, an HTTP 500 and a body that is not Base64.
    // setAppRouter makes the models navigate through m_router.
    void initTestCase()
    {
        AppSettings settings = AppSettings::current();
        settings.backendBaseUrl = m_server.baseUrl();
        settings.gatewayBaseUrl = m_server.baseUrl() + QStringLiteral("/gateway/");
        settings.reportBaseUrl = m_server.baseUrl() + QStringLiteral("/rel/");
        AppSettings::setCurrent(settings);
        AppState::instance().setROTAAPI(QStringLiteral("rota1"));
        // An empty JSON array answers backend REST requests. The seller lookup RPC has its own
        // answer with two sellers.
        m_server.route("/rest/v1/", 200, "application/json", "[]");
        m_server.route("/rest/v1/rpc/buscardados", 200, "application/json",
                       R"([{"I_CODUSUR":123,"S_FILTRO":"123 - ANA"},{"I_CODUSUR":7,"S_FILTRO":"7 - BETO"}])");
        m_server.route("/rel/rota1/rel8050?RCA=1", 200, "text/plain", kPdf.toBase64());
        m_server.route("/rel/rota1/rel8050?RCA=2", 200, "text/plain", "");
        m_server.route("/rel/rota1/rel8050?RCA=3", 500, "text/plain", "erro");
        m_server.route("/rel/rota1/rel8050?RCA=4", 200, "text/plain", "<html>não é base64</html>");
        setAppRouter(&m_router);
    }

    void cleanupTestCase() { setAppRouter(nullptr); }

    // Clears the targets so each test counts only its own requests.
    void init() { m_server.targets.clear(); }

    // Fails any test during which the server received a request with no matching route.
    void cleanup() { QCOMPARE(m_server.unexpected, QStringList()); }

    // Cells are checked in the order data, usuario, qt, valor. Values keep the form the JSON gave
    // them: 1250.0 stays "1250.0" and 1250 stays "1250". Missing, empty or null fields show "0",
    // except qt, which shows ".". Texts that look like numbers are passed through unformatted.
    void cellTexts_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QStringList>("cells"); // data, usuario, qt, valor

        QTest::newRow("full, value with fraction")
            << QByteArray(R"({"DATA":"01/12/2026","CODNOME":"12 - ANA","QTDETITULOS":3,"VALOR":1250.5})")
            << QStringList{"01/12/2026", "12 - ANA", "3", "1250.5"};
        QTest::newRow("value written 1250.0 keeps its fraction")
            << QByteArray(R"({"DATA":"d","CODNOME":"u","QTDETITULOS":1,"VALOR":1250.0})")
            << QStringList{"d", "u", "1", "1250.0"};
        QTest::newRow("integral value stays integral")
            << QByteArray(R"({"DATA":"d","CODNOME":"u","QTDETITULOS":1,"VALOR":1250})")
            << QStringList{"d", "u", "1", "1250"};
        QTest::newRow("missing fields show their placeholders")
            << QByteArray(R"({"DATA":"d"})") << QStringList{"d", "0", ".", "0"};
        QTest::newRow("empty and null count as missing")
            << QByteArray(R"({"DATA":"","CODNOME":null,"QTDETITULOS":"","VALOR":null})")
            << QStringList{"0", "0", ".", "0"};
        QTest::newRow("number texts stay texts")
            << QByteArray(R"({"DATA":"d","CODNOME":"u","QTDETITULOS":"007","VALOR":"1.250,00"})")
            << QStringList{"d", "u", "007", "1.250,00"};
    }

    void cellTexts()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QStringList, cells);
        // The single entry is wrapped in {"data":[...]}, the shape the gateway answers with.
        const QVariantList rows =
            ListaCobrancaPorUsuarioModel::rowsFrom(Json::parse(R"({"data":[)" + entry.toStdString() + "]}"));
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.first().toMap();
        QCOMPARE((QStringList{row["data"].toString(), row["usuario"].toString(), row["qt"].toString(),
                              row["valor"].toString()}),
                 cells);
    }

    void tableWithoutData_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows");
        QTest::newRow("no data list") << QByteArray(R"({"erro":"x"})") << 0;
        QTest::newRow("not JSON") << QByteArray() << 0;
        QTest::newRow("lone object") << QByteArray(R"({"data":{"DATA":"d"}})") << 1;
    }

    // A body with no data list, or no JSON at all, gives zero rows. A lone object under data
    // counts as one row.
    void tableWithoutData()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        const std::optional<Json> json =
            body.isEmpty() ? std::nullopt : std::optional<Json>(Json::parse(body.toStdString()));
        QCOMPARE(ListaCobrancaPorUsuarioModel::rowsFrom(json).size(), rows);
    }

    // The model reports loading from construction, before load() is called. All six rows must be
    // kept in order, from one request whose target contains the route name set in initTestCase.
    void tableFromGateway()
    {
        m_server.route("/gateway/", 200, "application/json",
                       R"({"data":[{"DATA":"a"},{"DATA":"b"},{"DATA":"c"},{"DATA":"d"},{"DATA":"e"},{"DATA":"f"}]})");
        ListaCobrancaPorUsuarioModel model;
        QVERIFY(model.loading());
        QVERIFY(finishes(model.load()));
        QVERIFY(!model.loading());
        QCOMPARE(model.rows().size(), 6);
        QCOMPARE(model.rows().at(5).toMap().value("data").toString(), QStringLiteral("f"));
        QCOMPARE(m_server.targets.size(), 1);
        QVERIFY2(m_server.targets.first().contains(QStringLiteral("rota1")), qPrintable(m_server.targets.first()));
    }

    // Expected texts come from formatNumber itself, so the test does not depend on its number
    // format. For each field the first non-null value in the list is used. In "null skipped", 50
    // comes from the second row, and VlrTotalTitulos, absent from both rows, falls back to "0".
    void scoreTexts_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("pontualidade");
        QTest::addColumn<QString>("valorCompras");

        QTest::newRow("first row") << QByteArray(R"({"data":[{"PercPontualidade":87.5,"VlrTotalTitulos":1234.5}]})")
                                   << formatNumber(87.5, FormatType::Decimal, DecimalType::Automatic)
                                   << formatNumber(1234.5, FormatType::Decimal, DecimalType::Automatic);
        QTest::newRow("empty data") << QByteArray(R"({"data":[]})") << "0" << "0";
        QTest::newRow("null skipped") << QByteArray(R"({"data":[{"PercPontualidade":null},{"PercPontualidade":50}]})")
                                      << formatNumber(50, FormatType::Decimal, DecimalType::Automatic) << "0";
        QTest::newRow("only nulls") << QByteArray(R"({"data":[{"PercPontualidade":null,"VlrTotalTitulos":null}]})")
                                    << "0" << "0";
        QTest::newRow("not JSON") << QByteArray() << "0" << "0";
    }

    void scoreTexts()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, pontualidade);
        QFETCH(QString, valorCompras);
        // An empty body is tested as a default Json value, not as a parse.
        const Json json = body.isEmpty() ? Json() : Json::parse(body.toStdString());
        QCOMPARE(VivorCardModel::valueText(ListaClientePontualidadeCall::percpontualidade(json)), pontualidade);
        QCOMPARE(VivorCardModel::valueText(ListaClientePontualidadeCall::vlrtotaltitulos(json)), valorCompras);
    }

    // An absent or empty client name shows as ".".
    void customerName_data()
    {
        QTest::addColumn<QVariant>("cliente");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << QVariant() << ".";
        QTest::newRow("empty") << QVariant(QString()) << ".";
        QTest::newRow("name") << QVariant(QStringLiteral("MERCADO BOM")) << "MERCADO BOM";
    }

    void customerName()
    {
        QFETCH(QVariant, cliente);
        QFETCH(QString, shown);
        EstabelecimentosModel model;
        model.setCliente(cliente);
        QCOMPARE(model.nomeCliente(), shown);
    }

    // rebuild starts both cards loading. Two requests follow, the first carrying customer code 42.
    // Both get the same canned answer, so the two pontualidade texts match, and valorCompras falls
    // back to "0" because that answer has no VlrTotalTitulos.
    void cardsAskWithTheCustomerCode()
    {
        m_server.route("/gateway/", 200, "application/json", R"({"data":[{"PercPontualidade":87.5}]})");
        EstabelecimentosModel model;
        model.setCodcli(42);
        model.rebuild();
        QVERIFY(model.empresaCard()->loading());
        QTRY_VERIFY(!model.empresaCard()->loading() && !model.mercadoCard()->loading());
        QCOMPARE(m_server.targets.size(), 2);
        QVERIFY2(m_server.targets.at(0).contains(QStringLiteral("42")), qPrintable(m_server.targets.at(0)));
        QCOMPARE(model.mercadoCard()->pontualidade(), model.empresaCard()->pontualidade());
        QCOMPARE(model.mercadoCard()->valorCompras(), QStringLiteral("0"));
    }

    // pick writes the shared report text as "RCA=<code>" and also sets the dropdown value.
    void pickSetsTheReportText()
    {
        ListaClientesDebPorRCAModel model;
        model.pick(123);
        QCOMPARE(AppState::instance().parametrosrelatorio(), QStringLiteral("RCA=123"));
        QVERIFY(model.dropDownValue() == 123);
    }

    // With no seller picked, a successful start() lookup must leave the existing report text
    // untouched. That text lives in the AppState singleton and carries over between tests.
    void lookupWithoutChoiceKeepsTheText()
    {
        AppState::instance().setParametrosrelatorio(QStringLiteral("RCA=9"));
        ListaClientesDebPorRCAModel model;
        QVERIFY(finishes(model.start()));
        QVERIFY(model.parametrosResponse() && model.parametrosResponse()->succeeded());
        QCOMPARE(AppState::instance().parametrosrelatorio(), QStringLiteral("RCA=9"));
    }

    // The dropdown controller exists only once the sellers have loaded. Codes and labels are
    // parallel lists in server order, and the initial value is 0.
    void dropDownStartsAtZero()
    {
        ListaClientesDebPorRCAModel model;
        QVERIFY(!model.dropDownValueController());
        QVERIFY(finishes(model.loadVendedores()));
        QVERIFY(!model.vendedoresLoading());
        QCOMPARE(model.vendedorCodes(), (QVariantList{123, 7}));
        QCOMPARE(model.vendedorLabels(), (QVariantList{"123 - ANA", "7 - BETO"}));
        QVERIFY(model.dropDownValueController());
        QCOMPARE(model.dropDownValueController()->value(), QVariant(0));
        // The lookup answering after the list was shown builds the text from that 0.
        QVERIFY(finishes(model.start()));
        QCOMPARE(AppState::instance().parametrosrelatorio(), QStringLiteral("RCA=0"));
    }

    // rca selects the server route. snackBar says whether an "OK" snack bar appears. pdfBytes
    // holds what the PDF page should receive. alert is "title|message". A 500 answer gives no
    // snack bar, no alert and no page. A non-Base64 body still opens the page, with the fallback
    // text bytes.
    void report_data()
    {
        QTest::addColumn<int>("rca");
        QTest::addColumn<bool>("snackBar");
        QTest::addColumn<QByteArray>("pdfBytes"); // empty: no PDF page
        QTest::addColumn<QString>("alert");

        QTest::newRow("success") << 1 << true << kPdf << QString();
        QTest::newRow("empty body") << 2 << true << QByteArray()
                                    << QStringLiteral("Erro ao gerar relatório!|Erro ao gerar relatório, Código: 200");
        QTest::newRow("failed call") << 3 << false << QByteArray() << QString();
        QTest::newRow("not base64") << 4 << true << QStringLiteral("Conteúdo padrão do PDF").toUtf8() << QString();
    }

    void report()
    {
        QFETCH(int, rca);
        QFETCH(bool, snackBar);
        QFETCH(QByteArray, pdfBytes);
        QFETCH(QString, alert);
        // The reports page starts at depth 1, so a pushed PDF page makes the depth 2.
        m_router.goNamed(QStringLiteral("ListaClientesDebPorRCA"));
        QSignalSpy snacks(&UserMessages::instance(), &UserMessages::snackBarRequested);
        QSignalSpy alerts(&UserMessages::instance(), &UserMessages::alertRequested);

        ListaClientesDebPorRCAModel model;
        // The extra property must not change the request target, which is checked below to carry
        // only the RCA parameter.
        model.setProperty("codCliente", QStringLiteral("999")); // filters are never sent
        model.pick(rca);
        QFuture<void> flow = model.gerarRelatorio();

        // The flow waits on the alert: the future stays unfinished until alertClosed, which keeps
        // the button's spinner visible.
        if (!alert.isEmpty()) {
            QTRY_COMPARE(alerts.size(), 1);
            QCOMPARE(alerts.first().at(0).toString() + "|" + alerts.first().at(1).toString(), alert);
            QTest::qWait(20);
            QVERIFY2(!flow.isFinished(), "the button keeps its spinner until the dialog closes");
            UserMessages::instance().alertClosed();
        }
        QVERIFY(finishes(flow));
        // Exactly one GET is expected, with a path built from the route name and the picked code.
        QCOMPARE(m_server.targets, QStringList{QStringLiteral("GET /rel/rota1/rel8050?RCA=%1").arg(rca)});
        QVERIFY(model.relatorioResponse());
        QCOMPARE(snacks.size(), snackBar ? 1 : 0);
        // The snack bar arguments begin with the text "OK" and a 2000 ms duration.
        if (snackBar)
            QCOMPARE(snacks.first().mid(0, 2), (QVariantList{QStringLiteral("OK"), 2000}));
        QCOMPARE(alerts.size(), alert.isEmpty() ? 0 : 1);

        if (pdfBytes.isEmpty()) {
            QCOMPARE(m_router.depth(), 1);
            return;
        }
        QCOMPARE(m_router.depth(), 2);
        const RouteEntry pdfPage = m_router.current();
        QCOMPARE(pdfPage.name, QStringLiteral("pdfpage"));
        const QVariantMap parameters = m_router.pageParameters(pdfPage);
        QCOMPARE(parameters.value("nome").toString(), QStringLiteral("REL8050"));
        // The PDF reaches the page as an UploadedFile in the page parameters and never appears in
        // the location string.
        QCOMPARE(parameters.value("pdf").value<UploadedFile>().bytes, pdfBytes);
        QVERIFY2(!pdfPage.location.contains(QStringLiteral("pdf=")), "the PDF travels in memory");
    }

    // The model is destroyed after the request is sent. The 50 ms wait lets the late reply arrive,
    // and that reply must show no snack bar and push no page.
    void answerAfterThePageWentIsDropped()
    {
        m_router.goNamed(QStringLiteral("ListaClientesDebPorRCA"));
        QSignalSpy snacks(&UserMessages::instance(), &UserMessages::snackBarRequested);
        auto model = std::make_unique<ListaClientesDebPorRCAModel>();
        model->pick(1);
        model->gerarRelatorio();
        model.reset();
        QTRY_COMPARE(m_server.targets.size(), 1);
        QTest::qWait(50);
        QCOMPARE(snacks.size(), 0);
        QCOMPARE(m_router.depth(), 1);
    }

private:
    ScriptedHttpServer m_server;
    AppStateNotifier m_notifier;
    // Declared after m_notifier, and members are built in declaration order, so the notifier
    // exists when the router receives its address.
    AppRouter m_router{&m_notifier};
};

QTEST_GUILESS_MAIN(TestReportPageModels)
#include "tst_reportpagemodels.moc"
