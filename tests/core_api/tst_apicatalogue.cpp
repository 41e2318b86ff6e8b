// The call catalogue: what each call puts on the wire for the arguments that are easy to
// get wrong (defaults, absent values, text that needs escaping or encoding, headers), and
// how named arguments are read for tooling.

#include "app/settings.h"
#include "backend/api_requests/apidelphigroup.h"
#include "backend/api_requests/automacaogroup.h"
#include "backend/api_requests/callcatalogue.h"
#include "backend/api_requests/relatorioscall.h"
#include "backend/api_requests/supaselectgroup.h"
#include "backend/api_requests/supaselectusuariocall.h"
#include "backend/api_requests/syncgroup.h"

#include <QTest>

using namespace vexo;

class TestApiCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppSettings settings;
        settings.backendBaseUrl = QStringLiteral("http://backend.test");
        settings.backendAnonKey = QStringLiteral("anon-key");
        settings.backendServiceKey = QStringLiteral("service-key");
        settings.gatewayBaseUrl = QStringLiteral("http://gateway.test/");
        settings.reportBaseUrl = QStringLiteral("http://reports.test/rel/");
        settings.gatewayToken = QStringLiteral("gateway-token");
        AppSettings::setCurrent(settings);
    }

    void debtorListDefaults()
    {
        const ApiCallOptions options = BuscardadosFINANCEIROListaClienteDebCall::request(
            {.rotaapi = QStringLiteral("FINANCEIROListaClienteDeb"), .key = QStringLiteral("jwt")});
        QCOMPARE(options.body.value_or(QString()),
                 QStringLiteral("{\n"
                                "  \"params\": {\n"
                                "    \"I_CODCLI\": \"\",\n"
                                "    \"S_CLIENTE\": \"\",\n"
                                "    \"D_MINDTVENC>=\": \"\",\n"
                                "    \"D_MAXDTVENC<=\": \"\"\n"
                                "  },\n"
                                "  \"rotaapi\": \"FINANCEIROListaClienteDeb\",\n"
                                "  \"max_records\": 50\n"
                                "}"));
        QCOMPARE(options.bodyType, BodyType::JSON);
        QCOMPARE(options.headers, (ApiHeaders{{"apikey", "anon-key"}, {"Authorization", "Bearer jwt"}}));
    }

    void absentArgumentsAreNull()
    {
        const Json body = Json::parse(
            INSERTpchistcobCall::request({.codfunc = std::nullopt, .statuscob = std::nullopt})
                .body->toStdString());
        QVERIFY(body.at("codfunc").is_null());
        QVERIFY(body.at("statuscob") == "null");
        QVERIFY(body.at("obs1") == "");
    }

    void quotedTextIsEscaped_data()
    {
        QTest::addColumn<QString>("obs1");
        QTest::newRow("double quote") << QStringLiteral("disse \"pago\"");
        QTest::newRow("backslash") << QStringLiteral("C:\\boletos\\");
        QTest::newRow("line breaks and tab") << QStringLiteral("a\r\nb\tc");
        QTest::newRow("other control") << QStringLiteral("x") + QChar(0x01) + QChar(0x1f);
        QTest::newRow("non-ASCII") << QStringLiteral("cobrança não paga");
    }
    void quotedTextIsEscaped()
    {
        QFETCH(QString, obs1);
        const QString body = *INSERTpchistcobCall::request({.obs1 = obs1}).body;
        const Json parsed = Json::parse(body.toStdString(), nullptr, false);
        QVERIFY2(!parsed.is_discarded(), qPrintable(body));
        QCOMPARE(QString::fromStdString(parsed.at("obs1").get<std::string>()), obs1);
    }

    void compactParamsOfSalesReps()
    {
        QCOMPARE(*BuscardadosVENDEDORESCall::request({.codempresa = 3}).body,
                 QStringLiteral("{\n  \"params\": {\"codempresa\":3},\n  \"rotaapi\": \"vendedores\"\n}"));
    }

    void addresses_data()
    {
        QTest::addColumn<ApiCallOptions>("options");
        QTest::addColumn<QString>("url");
        QTest::newRow("report with empty parameters")
            << RelatoriosCall::request({.parametros = QString(), .rotaapi = QStringLiteral("emp1")})
            << "http://reports.test/rel/emp1/rel8050?";
        QTest::newRow("report parameters as given")
            << RelatoriosCall::request({.parametros = QStringLiteral("RCA=12&X=1"), .rotaapi = QStringLiteral("emp1")})
            << "http://reports.test/rel/emp1/rel8050?RCA=12&X=1";
        QTest::newRow("id cannot add query pairs")
            << SupaSelectUsuarioCall::request({.id = QStringLiteral("u1&select=senha")})
            << "http://backend.test/rest/v1/usuarios?id=eq.u1%26select%3Dsenha&select=*";
        QTest::newRow("route cannot climb the path")
            << ListaCobrancaporusuarioCall::request({.rotaapi = QStringLiteral("../admin")})
            << "http://gateway.test/api/..%2Fadmin/FINANCEIROListaCobrancaporusuario";
        QTest::newRow("punctuality")
            << ListaClientePontualidadeCall::request({.rotaapi = QStringLiteral("emp1"), .codcli = QStringLiteral("0")})
            << "http://gateway.test/api/emp1/FINANCEIROListaClientePontualidade?CODCLI=0";
        QTest::newRow("absent id") << SupaSelectUsuarioCall::request({.id = std::nullopt})
                                   << "http://backend.test/rest/v1/usuarios?id=eq.null&select=*";
    }
    void addresses()
    {
        QFETCH(ApiCallOptions, options);
        QFETCH(QString, url);
        QCOMPARE(options.apiUrl, url);
    }

    void credentials_data()
    {
        QTest::addColumn<ApiCallOptions>("options");
        QTest::addColumn<ApiHeaders>("headers");
        QTest::newRow("user lookup sends its token as a bearer credential")
            << SupaSelectUsuarioCall::request({.id = QStringLiteral("u1"), .token = QStringLiteral("eyJ.a.b")})
            << ApiHeaders{{"apikey", "anon-key"}, {"Authorization", "Bearer eyJ.a.b"}};
        QTest::newRow("refresh uses the anonymous key, never the service key")
            << ObterJSONCall::request({.key = QStringLiteral("jwt")})
            << ApiHeaders{{"apikey", "anon-key"}, {"Authorization", "Bearer jwt"}, {"Content-Type", "application/json"}};
        QTest::newRow("webhook")
            << CobrancaCall::request({.token = QStringLiteral("jwt"), .apikey = QStringLiteral("ignored"),
                                      .rotaapi = QStringLiteral("emp1")})
            << ApiHeaders{{"Authorization", "Bearer jwt"}, {"Apikey", "anon-key"}, {"ROTAAPI", "emp1"}};
        QTest::newRow("gateway ignores the user's token")
            << INSERTpchistcobiCall::request({.token = QStringLiteral("jwt")})
            << ApiHeaders{{"ngrok-skip-browser-warning", "1"}, {"Authorization", "Bearer gateway-token"}};
    }
    void credentials()
    {
        QFETCH(ApiCallOptions, options);
        QFETCH(ApiHeaders, headers);
        QCOMPARE(options.headers, headers);
    }

    void namedArguments_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("problem"); // empty: accepted
        QTest::newRow("ok") << "CobrancaCall" << R"({"codcli": 5, "numero": "5511", "token": null})" << "";
        QTest::newRow("whole float for an integer") << "CobrancaCall" << R"({"codcli": 5.0})" << "";
        QTest::newRow("integer for a text") << "ListaClientePontualidadeCall" << R"({"codcli": 5})" << "";
        QTest::newRow("fraction for an integer") << "CobrancaCall" << R"({"codcli": 5.5})" << "codcli must be a whole number";
        QTest::newRow("text for an integer") << "CobrancaCall" << R"({"codcli": "5"})" << "codcli must be a whole number";
        QTest::newRow("object for a text") << "RelatoriosCall" << R"({"rotaapi": {}})" << "rotaapi must be text";
        QTest::newRow("unknown name") << "RelatoriosCall" << R"({"rota": "x"})" << "unknown argument rota";
        QTest::newRow("not an object") << "RelatoriosCall" << R"([1])" << "the arguments must be a JSON object";
    }
    void namedArguments()
    {
        QFETCH(QString, call);
        QFETCH(QString, args);
        QFETCH(QString, problem);
        const CatalogueEntry *entry = findCatalogueEntry(call);
        QVERIFY(entry);
        const CatalogueRequest request = buildCatalogueRequest(*entry, Json::parse(args.toStdString()));
        if (problem.isEmpty()) {
            QVERIFY2(request.options, qPrintable(request.problems.join(u';')));
        } else {
            QVERIFY(!request.options);
            QVERIFY2(request.problems.join(u';').startsWith(problem), qPrintable(request.problems.join(u';')));
        }
    }

    void catalogueNamesEveryCallOnce()
    {
        QStringList names;
        for (const CatalogueEntry &entry : callCatalogue())
            names.append(entry.className);
        QCOMPARE(names.size(), 16);
        QCOMPARE(names.removeDuplicates(), 0);
        QCOMPARE(findCatalogueEntry(u"cobrancacall"), findCatalogueEntry(u"CobrancaCall"));
        QCOMPARE(argumentNames(*findCatalogueEntry(u"SupaUpsertUsuarioCall")),
                 (QStringList{"codusur", "empresa", "id"}));
    }
};

QTEST_GUILESS_MAIN(TestApiCatalogue)
#include "tst_apicatalogue.moc"
