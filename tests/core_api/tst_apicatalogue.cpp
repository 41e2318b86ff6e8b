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
#include "backend/api_requests/supaselectviewhostapicall.h"
#include "backend/api_requests/syncgroup.h"
#include "kit/casttotype.h"

#include <QTest>

using namespace vexo;

// Each test builds a call's ApiCallOptions with its static request() and compares body, URL or
// headers with exact strings, so the settings installed in initTestCase feed every expected
// address and key.
class TestApiCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Every base URL and key gets a distinct value, so an expected URL or header shows which
    // setting a call used; the service key is set so the credential rows can show where it does
    // not appear.
    void initTestCase()
    {
        AppSettings settings;
        settings.backendBaseUrl = QStringLiteral("http://backend.test");
        settings.backendAnonKey = QStringLiteral("anon-key");
        settings.backendServiceKey = QStringLiteral("service-key");
        // The gateway base ends in a slash, and the expected gateway URLs have a single slash
        // before api, so the join does not double it.
        settings.gatewayBaseUrl = QStringLiteral("http://gateway.test/");
        settings.reportBaseUrl = QStringLiteral("http://reports.test/rel/");
        settings.gatewayToken = QStringLiteral("gateway-token");
        AppSettings::setCurrent(settings);
    }

    void debtorListDefaults()
    {
        // Only the route and the key are given; the four filter params come out as empty strings
        // and max_records as 50.
        const ApiCallOptions options = BuscardadosFINANCEIROListaClienteDebCall::request(
            {.rotaapi = QStringLiteral("FINANCEIROListaClienteDeb"), .key = QStringLiteral("jwt")});
        // Compared as text, so indentation, line breaks and key order all count, not just the JSON
        // values.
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
        // The anonymous key from the settings goes in apikey and the passed key becomes the bearer
        // credential.
        QCOMPARE(options.headers, (ApiHeaders{{"apikey", "anon-key"}, {"Authorization", "Bearer jwt"}}));
    }

    void absentArgumentsAreNull()
    {
        // Both optional arguments are left absent, and obs1 is not passed at all.
        const Json body = Json::parse(
            INSERTpchistcobCall::request({.codfunc = std::nullopt, .statuscob = std::nullopt})
                .body->toStdString());
        QVERIFY(body.at("codfunc").is_null());
        // The two absent values are written differently: codfunc as JSON null, statuscob as the
        // text "null", while the unpassed obs1 becomes an empty string.
        QVERIFY(body.at("statuscob") == "null");
        QVERIFY(body.at("obs1") == "");
    }

    // Each row holds text that must come back unchanged after passing through the JSON body as
    // obs1.
    void quotedTextIsEscaped_data()
    {
        QTest::addColumn<QString>("obs1");
        QTest::newRow("double quote") << QStringLiteral("disse \"pago\"");
        QTest::newRow("backslash") << QStringLiteral("C:\\boletos\\");
        QTest::newRow("line breaks and tab") << QStringLiteral("a\r\nb\tc");
        // Control characters below 0x20 other than the common escapes.
        QTest::newRow("other control") << QStringLiteral("x") + QChar(0x01) + QChar(0x1f);
        QTest::newRow("non-ASCII") << QStringLiteral("cobrança não paga");
    }
    void quotedTextIsEscaped()
    {
        QFETCH(QString, obs1);
        const QString body = *INSERTpchistcobCall::request({.obs1 = obs1}).body;
        const Json parsed = Json::parse(body.toStdString(), nullptr, false);
        // The body must parse at all; on failure the raw body is printed.
        QVERIFY2(!parsed.is_discarded(), qPrintable(body));
        QCOMPARE(QString::fromStdString(parsed.at("obs1").get<std::string>()), obs1);
    }

    void compactParamsOfSalesReps()
    {
        // The params object is compact, with no spaces, while the outer body keeps its two-space
        // indented layout.
        QCOMPARE(*BuscardadosVENDEDORESCall::request({.codempresa = 3}).body,
                 QStringLiteral("{\n  \"params\": {\"codempresa\":3},\n  \"rotaapi\": \"vendedores\"\n}"));
    }

    // Each row pairs a built request with the exact apiUrl it must carry.
    void addresses_data()
    {
        QTest::addColumn<ApiCallOptions>("options");
        QTest::addColumn<QString>("url");
        // An empty parametros still leaves the trailing question mark after rel8050.
        QTest::newRow("report with empty parameters")
            << RelatoriosCall::request({.parametros = QString(), .rotaapi = QStringLiteral("emp1")})
            << "http://reports.test/rel/emp1/rel8050?";
        QTest::newRow("report parameters as given")
            << RelatoriosCall::request({.parametros = QStringLiteral("RCA=12&X=1"), .rotaapi = QStringLiteral("emp1")})
            << "http://reports.test/rel/emp1/rel8050?RCA=12&X=1";
        // The id is percent-encoded inside its eq. filter, so the & and = it carries cannot add a
        // second select.
        QTest::newRow("id cannot add query pairs")
            << SupaSelectUsuarioCall::request({.id = QStringLiteral("u1&select=senha")})
            << "http://backend.test/rest/v1/usuarios?id=eq.u1%26select%3Dsenha&select=*";
        // The slash in the route is encoded as %2F, keeping the route one path segment even though
        // its dots stay.
        QTest::newRow("route cannot climb the path")
            << ListaCobrancaporusuarioCall::request({.rotaapi = QStringLiteral("../admin")})
            << "http://gateway.test/api/..%2Fadmin/FINANCEIROListaCobrancaporusuario";
        QTest::newRow("punctuality")
            << ListaClientePontualidadeCall::request({.rotaapi = QStringLiteral("emp1"), .codcli = QStringLiteral("0")})
            << "http://gateway.test/api/emp1/FINANCEIROListaClientePontualidade?CODCLI=0";
        // An absent id turns into the literal null after eq.
        QTest::newRow("absent id") << SupaSelectUsuarioCall::request({.id = std::nullopt})
                                   << "http://backend.test/rest/v1/usuarios?id=eq.null&select=*";
    }
    void addresses()
    {
        QFETCH(ApiCallOptions, options);
        QFETCH(QString, url);
        QCOMPARE(options.apiUrl, url);
    }

    // Each row pairs a built request with the exact headers it must send, in order.
    void credentials_data()
    {
        QTest::addColumn<ApiCallOptions>("options");
        QTest::addColumn<ApiHeaders>("headers");
        QTest::newRow("user lookup sends its token as a bearer credential")
            << SupaSelectUsuarioCall::request({.id = QStringLiteral("u1"), .token = QStringLiteral("eyJ.a.b")})
            << ApiHeaders{{"apikey", "anon-key"}, {"Authorization", "Bearer eyJ.a.b"}};
        // The refresh call sends the anonymous key, the passed key as bearer and a JSON content
        // type, with no trace of the service key.
        QTest::newRow("refresh uses the anonymous key, never the service key")
            << ObterJSONCall::request({.key = QStringLiteral("jwt")})
            << ApiHeaders{{"apikey", "anon-key"}, {"Authorization", "Bearer jwt"}, {"Content-Type", "application/json"}};
        // The apikey argument is not used: the Apikey header carries the anonymous key from the
        // settings, and the route goes in a ROTAAPI header.
        QTest::newRow("webhook")
            << CobrancaCall::request({.token = QStringLiteral("jwt"), .apikey = QStringLiteral("ignored"),
                                      .rotaapi = QStringLiteral("emp1")})
            << ApiHeaders{{"Authorization", "Bearer jwt"}, {"Apikey", "anon-key"}, {"ROTAAPI", "emp1"}};
        // The gateway call sends the gateway token from the settings as its bearer, not the token
        // passed in.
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

    // Each getter reads its own path and kind out of an answer shaped like the peer's.
    void getters_data()
    {
        // Each row holds a getter wrapped as a function from the parsed answer to display text, so
        // getters of different result types fit one column.
        QTest::addColumn<std::function<QString(const Json &)>>("getter");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        // Shows an absent optional as "absent", otherwise its items as text joined by commas.
        auto show = [](const auto &value) {
            QStringList parts;
            if (!value)
                return QStringLiteral("absent");
            for (const auto &item : *value)
                parts.append(QVariant::fromValue(item).toString());
            return parts.join(u',');
        };
        // Shows an optional Json by its compact dump, or "absent".
        auto json = [](const std::optional<Json> &value) {
            return value ? QString::fromStdString(value->dump()) : QStringLiteral("absent");
        };
        using Getter = std::function<QString(const Json &)>;
        // Three rows: an integer code with a name, a whole float code with a null name, and a null
        // code with no name.
        const QString statusRows = QStringLiteral(
            R"([{"I_CODSTATUSCOB": 1, "S_STATUSCOB": "PROMESSA"}, {"I_CODSTATUSCOB": 2.0, "S_STATUSCOB": null}, {"I_CODSTATUSCOB": null}])");
        // Only PROMESSA survives: the null name and the missing one are dropped.
        QTest::newRow("statuscob drops nulls")
            << Getter([=](const Json &b) { return show(BuscardadosFINANCEIROStatusCobCall::statuscob(b)); })
            << statusRows << "PROMESSA";
        // Gives 1,2: the float 2.0 counts as the integer 2 and the null code is dropped.
        QTest::newRow("codstatuscob takes whole floats")
            << Getter([=](const Json &b) { return show(BuscardadosFINANCEIROStatusCobCall::codstatuscob(b)); })
            << statusRows << "1,2";
        QTest::newRow("codusur")
            << Getter([=](const Json &b) { return show(BuscardadosVENDEDORESCall::codusur(b)); })
            << R"([{"I_CODUSUR": 12, "S_FILTRO": "12 - ANA"}])" << "12";
        QTest::newRow("filtro")
            << Getter([=](const Json &b) { return show(BuscardadosVENDEDORESCall::filtro(b)); })
            << R"([{"I_CODUSUR": 12, "S_FILTRO": "12 - ANA"}, {"I_CODUSUR": 13, "S_FILTRO": "13 - BIA"}])" << "12 - ANA,13 - BIA";
        QTest::newRow("nome")
            << Getter([=](const Json &b) { return show(BuscardadosUSUARIOSCall::nome(b)); })
            << R"([{"S_NOME": "ANA", "I_MATRICULA": 7}])" << "ANA";
        QTest::newRow("matricula")
            << Getter([=](const Json &b) { return show(BuscardadosUSUARIOSCall::matricula(b)); })
            << R"([{"S_NOME": "ANA", "I_MATRICULA": 7}])" << "7";
        // An empty row array yields an absent value, not an empty list.
        QTest::newRow("no rows is absent")
            << Getter([=](const Json &b) { return show(BuscardadosUSUARIOSCall::matricula(b)); })
            << "[]" << "absent";
        // This answer nests its rows under a data key.
        const QString punctuality = QStringLiteral(R"({"data": [{"VlrTotalTitulos": 100, "PercPontualidade": 87.5}]})");
        QTest::newRow("vlrtotaltitulos")
            << Getter([=](const Json &b) { return show(ListaClientePontualidadeCall::vlrtotaltitulos(b)); })
            << punctuality << "100";
        QTest::newRow("percpontualidade")
            << Getter([=](const Json &b) { return show(ListaClientePontualidadeCall::percpontualidade(b)); })
            << punctuality << "87.5";
        // datacobranca hands back the data array unchanged as Json.
        QTest::newRow("datacobranca as it comes")
            << Getter([=](const Json &b) { return json(ListaCobrancaporusuarioCall::datacobranca(b)); })
            << R"({"data": [{"DATA": "01/12", "VALOR": 10}]})" << R"([{"DATA":"01/12","VALOR":10}])";
        // With no data key the result is absent.
        QTest::newRow("datacobranca missing")
            << Getter([=](const Json &b) { return json(ListaCobrancaporusuarioCall::datacobranca(b)); })
            << R"({"erro": 1})" << "absent";
        QTest::newRow("result")
            << Getter([=](const Json &b) { return CobrancaCall::result(b).value_or(QStringLiteral("absent")); })
            << R"({"result": "Número Não é WhatsApp"})" << "Número Não é WhatsApp";
        // A single row gives the bare value 3; the next row shows two rows giving an array of ids.
        QTest::newRow("one user row")
            << Getter([=](const Json &b) { return json(SupaSelectUsuarioCall::empresa(b)); })
            << R"([{"id": "u1", "empresa": 3, "codusur": 12}])" << "3";
        QTest::newRow("several user rows")
            << Getter([=](const Json &b) { return json(SupaSelectUsuarioCall::id(b)); })
            << R"([{"id": "u1"}, {"id": "u2"}])" << R"(["u1","u2"])";
        QTest::newRow("codusur of a user")
            << Getter([=](const Json &b) { return json(SupaSelectUsuarioCall::codusur(b)); })
            << R"([{"id": "u1", "empresa": 3, "codusur": 12}])" << "12";
        // rota comes back as a JSON string, quotes included in its dump.
        QTest::newRow("rota")
            << Getter([=](const Json &b) { return json(SupaSelectViewhostapiCall::rota(b)); })
            << R"([{"rota": "emp1"}])" << R"("emp1")";
        QTest::newRow("rota of no rows")
            << Getter([=](const Json &b) { return json(SupaSelectViewhostapiCall::rota(b)); })
            << "[]" << "absent";
    }
    void getters()
    {
        QFETCH(std::function<QString(const Json &)>, getter);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        // The body is parsed here, so a row whose body is not valid JSON throws before the getter
        // runs.
        QCOMPARE(getter(Json::parse(body.toStdString())), expected);
    }

    void wrongKindReachesTheCaller()
    {
        // 1.5 for an integer field raises TypeError rather than being truncated; the next line
        // does the same for a number where text is expected.
        const Json body = Json::parse(R"([{"I_CODUSUR": 1.5}])");
        QVERIFY_THROWS_EXCEPTION(TypeError, BuscardadosVENDEDORESCall::codusur(body));
        QVERIFY_THROWS_EXCEPTION(TypeError, CobrancaCall::result(Json::parse(R"({"result": 1})")));
    }

    // Rows name a catalogue call, its arguments as JSON and the start of the expected problem
    // text.
    void namedArguments_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("problem"); // empty: accepted
        QTest::newRow("ok") << "CobrancaCall" << R"({"codcli": 5, "numero": "5511", "token": null})" << "";
        // A whole float is accepted for an integer argument, and the next row shows an integer
        // accepted for a text argument.
        QTest::newRow("whole float for an integer") << "CobrancaCall" << R"({"codcli": 5.0})" << "";
        QTest::newRow("integer for a text") << "ListaClientePontualidadeCall" << R"({"codcli": 5})" << "";
        QTest::newRow("fraction for an integer") << "CobrancaCall" << R"({"codcli": 5.5})" << "codcli must be a whole number";
        // Text holding digits is not coerced into an integer.
        QTest::newRow("text for an integer") << "CobrancaCall" << R"({"codcli": "5"})" << "codcli must be a whole number";
        QTest::newRow("object for a text") << "RelatoriosCall" << R"({"rotaapi": {}})" << "rotaapi must be text";
        QTest::newRow("unknown name") << "RelatoriosCall" << R"({"rota": "x"})" << "unknown argument rota";
        // Arguments given as anything but a JSON object are rejected before any name is checked.
        QTest::newRow("not an object") << "RelatoriosCall" << R"([1])" << "the arguments must be a JSON object";
    }
    void namedArguments()
    {
        QFETCH(QString, call);
        QFETCH(QString, args);
        QFETCH(QString, problem);
        // The row's call must exist in the catalogue before its arguments are built.
        const CatalogueEntry *entry = findCatalogueEntry(call);
        QVERIFY(entry);
        const CatalogueRequest request = buildCatalogueRequest(*entry, Json::parse(args.toStdString()));
        if (problem.isEmpty()) {
            QVERIFY2(request.options, qPrintable(request.problems.join(u';')));
        } else {
            QVERIFY(!request.options);
            // A failing build must produce no options, and the joined problem list must start with
            // the expected text; it is printed if not.
            QVERIFY2(request.problems.join(u';').startsWith(problem), qPrintable(request.problems.join(u';')));
        }
    }

    void catalogueNamesEveryCallOnce()
    {
        QStringList names;
        for (const CatalogueEntry &entry : callCatalogue())
            names.append(entry.className);
        // Exactly sixteen entries, none sharing a class name.
        QCOMPARE(names.size(), 16);
        QCOMPARE(names.removeDuplicates(), 0);
        // Lookup ignores case: the lowercase name finds the same entry.
        QCOMPARE(findCatalogueEntry(u"cobrancacall"), findCatalogueEntry(u"CobrancaCall"));
        // Gives these three argument names in this order.
        QCOMPARE(argumentNames(*findCatalogueEntry(u"SupaUpsertUsuarioCall")),
                 (QStringList{"codusur", "empresa", "id"}));
    }
};

QTEST_GUILESS_MAIN(TestApiCatalogue)
#include "tst_apicatalogue.moc"
