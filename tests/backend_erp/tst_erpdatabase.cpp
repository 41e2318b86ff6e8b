// The application data as signed-in users see it: row-level isolation between companies,
// buscardados (filters, limit, errors), the refresh queue and the refresh itself.

#include "erptestdatabase.h"

#include <QtTest>

using namespace vexo::backend;
using vexo::test::ErpTestDatabase;

// All slots share one private database, which is created in initTestCase and dropped when the test
// object goes away. Reads and writes go through execAs as a fixture user, so the row-level
// policies apply. The refresh slots also use the superuser connection from db().admin() where a
// step must persist past the transaction.
class TestErpDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void companyRowsAreIsolated_data();
    void companyRowsAreIsolated();
    void writesStayWithinOwnRows_data();
    void writesStayWithinOwnRows();
    void anonymousSeesOnlyTheRouteOfHostRows();

    void buscardadosFilters_data();
    void buscardadosFilters();
    void buscardadosIsBoundToCallersCompany();
    void buscardadosWithoutCompanyIsEmpty();
    void buscardadosRejectsMalformedInput_data();
    void buscardadosRejectsMalformedInput();
    void buscardadosAnswersKeysWithKindPrefix();

    void refreshRequestIsCheckedAndQueuedOnce();
    void refreshCountsRecordedCollections();

private:
    // Parses the JSON array that a buscardados call returns as its scalar, and collects the
    // integer under key from each row, in row order.
    QList<int> codes(const PgResult &result, const char *key);
    ErpTestDatabase m_db;
};

void TestErpDatabase::initTestCase()
{
    QString error;
    // A failed create stops the whole run with its message, since every slot needs the fixture.
    QVERIFY2(m_db.create(&error), qPrintable(error));
}

// For each table or view: how many rows the user sees, and how many of them are not theirs.
void TestErpDatabase::companyRowsAreIsolated_data()
{
    QTest::addColumn<QByteArray>("uid");
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<int>("visible");

    const QByteArray a = ErpTestDatabase::kUserA;
    const QByteArray b = ErpTestDatabase::kUserB;
    // The second column counts visible rows that are not the caller's and must be 0 in every row.
    // The first is the visible total, for example one usuarios row for user A.
    QTest::newRow("usuarios: own row only")
        << a << QByteArray("select count(*), count(*) filter (where id <> '00000000-0000-0000-0000-00000000000a') from usuarios") << 1;
    QTest::newRow("view_hostapi: own row only")
        << b << QByteArray("select count(*), count(*) filter (where id <> '00000000-0000-0000-0000-00000000000b') from view_hostapi") << 1;
    QTest::newRow("modelomensagem")
        << a << QByteArray("select count(*), count(*) filter (where codempresa <> 91) from modelomensagem") << 1;
    QTest::newRow("infraestrutura_chatbot")
        << b << QByteArray("select count(*), count(*) filter (where codempresa <> 92) from infraestrutura_chatbot") << 1;
    QTest::newRow("listasconsultaapi")
        << a << QByteArray("select count(*), count(*) filter (where codempresa <> 91) from listasconsultaapi") << 1;
    QTest::newRow("view_relparametros_atualizada")
        << b << QByteArray("select count(*), count(*) filter (where codempresa <> 92) from view_relparametros_atualizada") << 1;
    // empresa is open to every signed-in user. All 6 fixture companies show, and the second column
    // is the literal 0.
    QTest::newRow("empresa: every company, for onboarding")
        << a << QByteArray("select count(*), 0 from empresa") << 6;
}

void TestErpDatabase::companyRowsAreIsolated()
{
    QFETCH(QByteArray, uid);
    QFETCH(QByteArray, sql);
    QFETCH(int, visible);
    const PgResult result = m_db.execAs(ErpTestDatabase::user(uid), sql);
    // The query must run without error before its counts mean anything.
    QVERIFY2(result.ok(), result.error().message.constData());
    QCOMPARE(result.value(0, 0).toInt(), visible);
    QCOMPARE(result.value(0, 1).toInt(), 0);
}

void TestErpDatabase::writesStayWithinOwnRows_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<bool>("refused");   // a permission error rather than zero rows
    QTest::addColumn<int>("changed");

    // All rows run as user A of company 91. A write on rows the policies hide succeeds with 0 rows
    // changed. A write the role may not make at all, or an insert for another company, fails with
    // 42501.
    QTest::newRow("own template") << QByteArray("update modelomensagem set modelo = 'x' where codempresa = 91") << false << 1;
    QTest::newRow("other company's template") << QByteArray("update modelomensagem set modelo = 'x' where codempresa = 92") << false << 0;
    QTest::newRow("new template for own company") << QByteArray("insert into modelomensagem (codempresa, modelo) values (91, 'x')") << false << 1;
    QTest::newRow("new template for another company") << QByteArray("insert into modelomensagem (codempresa, modelo) values (92, 'x')") << true << 0;
    // User A may move their own row to company 92, but may not rename it or create a row for user
    // D.
    QTest::newRow("own company choice") << QByteArray("update usuarios set empresa = 92 where id = '00000000-0000-0000-0000-00000000000a'") << false << 1;
    QTest::newRow("another user's row") << QByteArray("update usuarios set codusur = 9 where id = '00000000-0000-0000-0000-00000000000b'") << false << 0;
    QTest::newRow("own name (comes from the ERP)") << QByteArray("update usuarios set nome = 'x' where id = '00000000-0000-0000-0000-00000000000a'") << true << 0;
    QTest::newRow("row for another user") << QByteArray("insert into usuarios (id, empresa) values ('00000000-0000-0000-0000-00000000000d', 91)") << true << 0;
    // Writes to the refresh status, to erp schema tables and to dados copies are refused outright.
    QTest::newRow("refresh status") << QByteArray("update listasconsultaapi set registros = 0") << true << 0;
    QTest::newRow("ERP tables") << QByteArray("update erp.titulo set valor = 0") << true << 0;
    QTest::newRow("copies") << QByteArray("delete from dados.clientedeb") << true << 0;
}

void TestErpDatabase::writesStayWithinOwnRows()
{
    QFETCH(QByteArray, sql);
    QFETCH(bool, refused);
    QFETCH(int, changed);
    const PgResult result = m_db.execAs(ErpTestDatabase::user(ErpTestDatabase::kUserA), sql);
    // refused is matched against the error itself, so an unexpected error in a row that expects 0
    // changes also fails.
    QCOMPARE(!result.ok(), refused);
    if (refused)
        QCOMPARE(result.error().sqlstate, QByteArray("42501"));
    else
        QCOMPARE(result.affectedRows(), changed);
}

// Right after choosing a company the app looks up the route with the public key; it must
// get the route but nothing else of the user.
void TestErpDatabase::anonymousSeesOnlyTheRouteOfHostRows()
{
    const PgResult result = m_db.execAs(ErpTestDatabase::anonymous(),
        "select rota, empresa, codusur, nome, urlimgperfil from view_hostapi"
        " where id = '00000000-0000-0000-0000-00000000000a'");
    QVERIFY2(result.ok(), result.error().message.constData());
    // The anonymous caller gets user A's row with route alfa and company 91 as text. codusur, nome
    // and urlimgperfil come back null.
    QCOMPARE(result.rowCount(), 1);
    QCOMPARE(result.value(0, 0), QByteArray("alfa"));
    QCOMPARE(result.value(0, 1), QByteArray("91"));
    QVERIFY(result.isNull(0, 2));
    QVERIFY(result.isNull(0, 3));
    QVERIFY(result.isNull(0, 4));

    // For the anonymous role, any other read of usuarios, a buscardados call or an insert must
    // fail.
    for (const QByteArray &sql : {QByteArray("select * from usuarios"), QByteArray("select buscardados('{}', 'usuarios')"),
                                 QByteArray("insert into usuarios (id, empresa, codusur) values ('00000000-0000-0000-0000-00000000000d', 91, 1)")})
        QVERIFY2(!m_db.execAs(ErpTestDatabase::anonymous(), sql).ok(), sql.constData());
}

QList<int> TestErpDatabase::codes(const PgResult &result, const char *key)
{
    QList<int> out;
    const auto rows = vexo::Json::parse(result.scalar().toStdString());
    for (const auto &row : rows)
        out.append(row.at(key).get<int>());
    return out;
}

void TestErpDatabase::buscardadosFilters_data()
{
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QByteArray>("dataset");
    QTest::addColumn<QByteArray>("maxRecords");
    QTest::addColumn<QList<int>>("expected");

    // Every row but the last uses the debtors dataset. none is a null QByteArray, which
    // buscardadosFilters turns into a default PgParam instead of a limit, and such rows get every
    // match.
    const QByteArray debtors = "FINANCEIROListaClienteDeb";
    const QByteArray none;
    // ALFA's debtors by amount owed: 12 (900), 10 (500), 11 (300), 13 (100).
    QTest::newRow("no filter, ordered by amount owed") << QByteArray("{}") << debtors << none << QList<int>{12, 10, 11, 13};
    // The screen sends every filter key as an empty string, and those empty values filter nothing.
    // The limit of 30 exceeds the four debtors.
    QTest::newRow("the screen's empty filters are ignored")
        << QByteArray(R"({"I_CODCLI": "", "S_CLIENTE": "", "D_MINDTVENC>=": "", "D_MAXDTVENC<=": ""})") << debtors << QByteArray("30")
        << QList<int>{12, 10, 11, 13};
    QTest::newRow("limit") << QByteArray("{}") << debtors << QByteArray("2") << QList<int>{12, 10};
    // Limit 0 is a real limit and yields an empty list, unlike a null limit.
    QTest::newRow("limit zero") << QByteArray("{}") << debtors << QByteArray("0") << QList<int>{};
    // I_CODCLI matches whether the code arrives as the string 11 or the number 13.
    QTest::newRow("code equality, as text") << QByteArray(R"({"I_CODCLI": "11"})") << debtors << none << QList<int>{11};
    QTest::newRow("code equality, as number") << QByteArray(R"({"I_CODCLI": 13})") << debtors << none << QList<int>{13};
    // S_CLIENTE is a case-insensitive substring match, so MERCAD finds customers 12 and 10.
    QTest::newRow("name by containment, any case") << QByteArray(R"({"S_CLIENTE": "MERCAD"})") << debtors << none << QList<int>{12, 10};
    // % and _ are taken literally. 100% only matches customer 11, and SAO_JOSE does not find
    // customer 10, MERCADO SAO JOSE LTDA.
    QTest::newRow("LIKE characters match themselves") << QByteArray(R"({"S_CLIENTE": "100%"})") << debtors << none << QList<int>{11};
    QTest::newRow("underscore is no wildcard") << QByteArray(R"({"S_CLIENTE": "SAO_JOSE"})") << debtors << none << QList<int>{};
    // Dates are dd/mm/yyyy and the bound is inclusive. Customer 11's earliest due date is
    // 20/01/2026, and the customer is kept by D_MINDTVENC>= 20/01/2026.
    QTest::newRow("earliest due date from") << QByteArray(R"({"D_MINDTVENC>=": "20/01/2026"})") << debtors << none << QList<int>{12, 11};
    QTest::newRow("latest due date until") << QByteArray(R"({"D_MAXDTVENC<=": "10/02/2026"})") << debtors << none << QList<int>{10, 11};
    QTest::newRow("date range with name")
        << QByteArray(R"({"D_MINDTVENC>=": "01/01/2026", "D_MAXDTVENC<=": "31/03/2026", "S_CLIENTE": "a"})") << debtors << none
        << QList<int>{12, 10, 11};
    // Amounts use a decimal comma. 300,00 keeps customer 11, who owes exactly 300, so this bound
    // is inclusive too.
    QTest::newRow("amount from") << QByteArray(R"({"F_VALORDEB>=": "300,00"})") << debtors << none << QList<int>{12, 10, 11};
    // Unknown keys, a key with the wrong kind prefix and an operator on a text column are all
    // dropped. In particular, codempresa cannot switch the company.
    QTest::newRow("keys that are no column are ignored")
        << QByteArray(R"({"codempresa": 92, "S_NADA": "x", "I_CLIENTE": "1", "S_CLIENTE>=": "Z"})") << debtors << none
        << QList<int>{12, 10, 11, 13};
    // A null value filters nothing, so limit 1 leaves only the top debtor, 12.
    QTest::newRow("null filter value is ignored") << QByteArray(R"({"I_CODCLI": null})") << debtors << QByteArray("1") << QList<int>{12};
    // In the usuarios dataset, S_EMAIL is an exact match ignoring case, and rows are identified by
    // I_MATRICULA.
    QTest::newRow("e-mail matches exactly, any case")
        << QByteArray(R"({"S_EMAIL": "Ana@Alfa.com.br"})") << QByteArray("usuarios") << none << QList<int>{1, 3};
}

void TestErpDatabase::buscardadosFilters()
{
    QFETCH(QByteArray, params);
    QFETCH(QByteArray, dataset);
    QFETCH(QByteArray, maxRecords);
    QFETCH(QList<int>, expected);
    const PgResult result = m_db.execAs(ErpTestDatabase::user(ErpTestDatabase::kUserA),
                                        "select buscardados($1::jsonb, $2, $3::integer)",
                                        {params, dataset, maxRecords.isNull() ? PgParam() : PgParam(maxRecords)});
    QVERIFY2(result.ok(), result.error().message.constData());
    // Rows are compared in order, so the expected lists also check the sort by amount owed.
    QCOMPARE(codes(result, dataset == "usuarios" ? "I_MATRICULA" : "I_CODCLI"), expected);
}

void TestErpDatabase::buscardadosIsBoundToCallersCompany()
{
    // Both companies have a customer 10; BETA's must never reach ALFA's user.
    const PgResult alfa = m_db.execAs(ErpTestDatabase::user(ErpTestDatabase::kUserA),
                                      R"(select buscardados('{"I_CODCLI": "10"}', 'FINANCEIROListaClienteDeb'))");
    // User B asks for codempresa 91 and still gets only BETA's customers 10 and 20.
    const PgResult beta = m_db.execAs(ErpTestDatabase::user(ErpTestDatabase::kUserB),
                                      R"(select buscardados('{"codempresa": 91}', 'FINANCEIROListaClienteDeb'))");
    QVERIFY(alfa.ok() && beta.ok());
    const auto alfaRows = vexo::Json::parse(alfa.scalar().toStdString());
    // User A's customer 10 must be ALFA's, which is recognised by its name.
    QCOMPARE(alfaRows.size(), 1u);
    QCOMPARE(alfaRows[0]["S_CLIENTE"].get<std::string>(), "MERCADO SAO JOSE LTDA");
    QCOMPARE(codes(beta, "I_CODCLI"), (QList<int>{10, 20}));
}

void TestErpDatabase::buscardadosWithoutCompanyIsEmpty()
{
    // User D has no company, and buscardados answers an empty array rather than an error.
    const PgResult result = m_db.execAs(ErpTestDatabase::user(ErpTestDatabase::kUserD),
                                        "select buscardados('{}', 'FINANCEIROListaClienteDeb')");
    QVERIFY(result.ok());
    QCOMPARE(result.scalar(), QByteArray("[]"));
}

void TestErpDatabase::buscardadosRejectsMalformedInput_data()
{
    QTest::addColumn<QByteArray>("sql");
    // Every malformed input fails with 22023, PostgreSQL's invalid_parameter_value. The cases are
    // an unknown dataset, 31/02/2026, an ISO date, a non-numeric or SQL-bearing code, a negative
    // limit and a params array.
    QTest::newRow("unknown data set") << QByteArray("select buscardados('{}', 'FINANCEIROnada')");
    QTest::newRow("impossible date") << QByteArray(R"(select buscardados('{"D_MINDTVENC>=": "31/02/2026"}', 'FINANCEIROListaClienteDeb'))");
    QTest::newRow("ISO date") << QByteArray(R"(select buscardados('{"D_MINDTVENC>=": "2026-01-01"}', 'FINANCEIROListaClienteDeb'))");
    QTest::newRow("code that is no number") << QByteArray(R"(select buscardados('{"I_CODCLI": "12a"}', 'FINANCEIROListaClienteDeb'))");
    QTest::newRow("code with SQL") << QByteArray(R"(select buscardados('{"I_CODCLI": "1 or 1=1"}', 'FINANCEIROListaClienteDeb'))");
    QTest::newRow("negative limit") << QByteArray("select buscardados('{}', 'FINANCEIROListaClienteDeb', -1)");
    QTest::newRow("params not an object") << QByteArray("select buscardados('[1]', 'FINANCEIROListaClienteDeb')");
}

void TestErpDatabase::buscardadosRejectsMalformedInput()
{
    QFETCH(QByteArray, sql);
    const PgResult result = m_db.execAs(ErpTestDatabase::user(ErpTestDatabase::kUserA), sql);
    QVERIFY(!result.ok());
    QCOMPARE(result.error().sqlstate, QByteArray("22023"));
}

void TestErpDatabase::buscardadosAnswersKeysWithKindPrefix()
{
    const PgResult result = m_db.execAs(ErpTestDatabase::user(ErpTestDatabase::kUserA),
                                        R"(select buscardados('{"I_CODCLI": "11"}', 'FINANCEIROListaClienteDeb'))");
    QVERIFY(result.ok());
    // Each key's prefix gives the JSON kind of its value: I_ an integer, S_ a string, F_ a number
    // and D_ a dd/mm/yyyy string. codempresa is left out of the row.
    const auto row = vexo::Json::parse(result.scalar().toStdString()).at(0);
    QCOMPARE(row.at("I_CODCLI").get<int>(), 11);
    QCOMPARE(row.at("S_CGCENT").get<std::string>(), "123.456.789-09");
    QCOMPARE(row.at("F_VALORDEB").get<double>(), 300.0);
    QCOMPARE(row.at("I_COBRANCAS").get<int>(), 1);
    QCOMPARE(row.at("I_QTDETITULOS").get<int>(), 1);
    QCOMPARE(row.at("S_TELCOBFORMATADO").get<std::string>(), "551133334444");
    QCOMPARE(row.at("D_MINDTVENC").get<std::string>(), "20/01/2026");
    QVERIFY(!row.contains("codempresa"));
}

void TestErpDatabase::refreshRequestIsCheckedAndQueuedOnce()
{
    const auto userC = ErpTestDatabase::user(ErpTestDatabase::kUserC);
    // User C belongs to company 93 with route gama. Asking for company 91 is a permission error,
    // 42501. An unknown dataset, or a target other than listasconsultaapi, gives 22023.
    struct Refused { const char *args; const char *sqlstate; };
    for (const Refused &refused : {Refused{"'FINANCEIROListaClienteDeb', 'listasconsultaapi', '91', 'alfa'", "42501"},
                                   Refused{"'FINANCEIROnada', 'listasconsultaapi', '93', 'gama'", "22023"},
                                   Refused{"'FINANCEIROListaClienteDeb', 'outra_funcao', '93', 'gama'", "22023"}}) {
        const PgResult result = m_db.execAs(userC, QByteArray("select http_obter_json_api_async(") + refused.args + ")");
        QVERIFY2(!result.ok(), refused.args);
        QCOMPARE(result.error().sqlstate, QByteArray(refused.sqlstate));
    }
    // User D has no company and cannot queue a refresh at all.
    QVERIFY(!m_db.execAs(ErpTestDatabase::user(ErpTestDatabase::kUserD),
                         "select http_obter_json_api_async('usuarios', 'listasconsultaapi', '93', 'gama')").ok());

    // The route named by the caller does not choose whose data is fetched.
    ApiTransaction transaction(m_db.db(), userC);
    // Both calls run in one transaction. The second names another route yet returns the same queue
    // id as the first, so the request is queued only once.
    const PgResult first = transaction.exec(
        "select http_obter_json_api_async('FINANCEIROListaTituloDeb', 'listasconsultaapi', '93', 'alfa')::jsonb ->> 'id'");
    const PgResult second = transaction.exec(
        "select http_obter_json_api_async('FINANCEIROListaTituloDeb', 'listasconsultaapi', '93', 'TESTE')::jsonb ->> 'id'");
    QVERIFY(first.ok() && second.ok());
    QCOMPARE(second.scalar(), first.scalar());
    // The commit makes the queued row visible to the separate admin connection.
    QVERIFY(transaction.commit().ok());
    const PgResult queued = m_db.db().admin().exec(
        "select codempresa, rotaapi from dados.sincronizacao where id = $1", {first.scalar()});
    // The queued row records the caller's company 93 and route gama, not the alfa or TESTE passed
    // as arguments.
    QCOMPARE(queued.value(0, 0), QByteArray("93"));
    QCOMPARE(queued.value(0, 1), QByteArray("gama"));
}

// A collection recorded in the ERP shows in the counts of the next refresh of the copies.
void TestErpDatabase::refreshCountsRecordedCollections()
{
    // Refreshes and ERP inserts run on the superuser connection outside execAs, so their effects
    // persist. The customer lambda reads as user C.
    PgConnection &admin = m_db.db().admin();
    const auto customer = [&] {
        const PgResult r = m_db.execAs(ErpTestDatabase::user(ErpTestDatabase::kUserC),
                                       "select buscardados('{}', 'FINANCEIROListaClienteDeb')");
        return vexo::Json::parse(r.scalar().toStdString());
    };
    // A first refresh of company 93's debtor copy sets the baseline: customer 500 owes 300.5 over
    // two titles, with no collections yet.
    QVERIFY(admin.exec("select dados.atualizar_local(93, 'FINANCEIROListaClienteDeb')").ok());
    auto rows = customer();
    QCOMPARE(rows.size(), 1u); // 501 paid everything
    QCOMPARE(rows[0]["I_CODCLI"].get<int>(), 500);
    QCOMPARE(rows[0]["I_QTDETITULOS"].get<int>(), 2);
    QCOMPARE(rows[0]["F_VALORDEB"].get<double>(), 300.5);
    QCOMPARE(rows[0]["I_COBRANCAS"].get<int>(), 0);
    QCOMPARE(rows[0]["D_MINDTVENC"].get<std::string>(), "01/02/2026");

    // Records one collection history entry for customer 500, then one item tying it to title 9000,
    // instalment 2. codcli goes once as a string and once as a number.
    QVERIFY(admin.exec(R"(select erp.inserir_pchistcob(93, '{"codfunc": 5, "codcli": "500", "statuscob": "WHATSAPP", "INSERESTATUSCOB": "S", "codstatuscob": "", "DATARETORNO": ""}'))").ok());
    QVERIFY(admin.exec(R"(select erp.inserir_pchistcobi(93, '{"codfilial": "1", "numtransvenda": "7000", "duplic": "9000", "prest": "2", "codcli": 500}'))").ok());
    // This is read before the next refresh so its timestamp can be compared with the later one.
    const PgResult before = admin.exec("select registros, atualizado_em from listasconsultaapi where codempresa = 93 and caminhoapi = 'FINANCEIROListaClienteDeb'");
    // Both copies are refreshed, because the title counts checked below come from the
    // FINANCEIROListaTituloDeb copy.
    QVERIFY(admin.exec("select dados.atualizar_local(93, 'FINANCEIROListaClienteDeb'), dados.atualizar_local(93, 'FINANCEIROListaTituloDeb')").ok());
    const PgResult after = admin.exec("select registros, atualizado_em from listasconsultaapi where codempresa = 93 and caminhoapi = 'FINANCEIROListaClienteDeb'");
    // After the refresh, registros is 1, matching the single debtor, customer 500.
    QCOMPARE(after.value(0, 0), QByteArray("1"));
    QVERIFY(after.value(0, 1) != before.value(0, 1));

    // The new collection now counts on the customer.
    QCOMPARE(customer()[0]["I_COBRANCAS"].get<int>(), 1);
    const PgResult titles = m_db.execAs(ErpTestDatabase::user(ErpTestDatabase::kUserC),
                                        R"(select buscardados('{"I_CODCLI": "500"}', 'FINANCEIROListaTituloDeb'))");
    const auto titleRows = vexo::Json::parse(titles.scalar().toStdString());
    QCOMPARE(titleRows.size(), 2u);
    // The titles come back as 9000-1 then 9000-2. Only 9000-2, the instalment named in the
    // recorded item, gets the collection.
    QCOMPARE(titleRows[0]["S_DUPLICPREST"].get<std::string>(), "9000-1");
    QCOMPARE(titleRows[0]["I_COBRANCAS"].get<int>(), 0);
    QCOMPARE(titleRows[1]["S_DUPLICPREST"].get<std::string>(), "9000-2");
    QCOMPARE(titleRows[1]["I_COBRANCAS"].get<int>(), 1);
}

QTEST_GUILESS_MAIN(TestErpDatabase)
#include "tst_erpdatabase.moc"
