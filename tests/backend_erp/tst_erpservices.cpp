// The ERP gateway, the report server, the automation webhook and the refresh worker over
// HTTP, served by a private vexo-backend on a private database.

#include "core/jwt.h"
#include "core/keys.h"
#include "erptestdatabase.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QtTest>

using namespace vexo::backend;
using vexo::test::ErpTestDatabase;

namespace {
// Runs a vexo-backend process against a private test database and checks the ERP gateway, the
// report endpoint, the collection webhook, the REST layer and the refresh worker over real HTTP
// and WebSocket traffic. The backend is started once for the whole class on a port it picks
// itself, and its base URL and keys are read back from its data directory. Every slot then goes
// through send, which wraps one request and waits for it, and checks the status, the body and
// often the database rows directly through the admin connection. Qt runs the slots in declaration
// order on one shared database, so some checks depend on what earlier slots did or did not write.
// A Response holds one reply's HTTP status and raw body; its status stays 0 and its body empty
// when no reply finishes in time, and json() parses the body without throwing.
struct Response {
    int status = 0;
    QByteArray body;
    vexo::Json json() const { return vexo::Json::parse(body.toStdString(), nullptr, false); }
};
} // namespace

class TestErpServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void gatewayAndReportRequireTheToken_data();
    void gatewayAndReportRequireTheToken();
    void unknownNamesAreNotFound_data();
    void unknownNamesAreNotFound();
    void dataSetServesOnlyTheRoutesCompany();
    void punctuality_data();
    void punctuality();
    void historyInsertRejectsBadInput_data();
    void historyInsertRejectsBadInput();
    void recordedCollectionReachesTheCopiesThroughTheWorker();
    void listenersComeBackAfterTheDatabaseDropsThem();
    void reportIsAPdfOfTheRepresentativesDebtors();
    void reportForUnknownRepresentativeIsEmpty_data();
    void reportForUnknownRepresentativeIsEmpty();
    void webhook_data();
    void webhook();

    void appRequestsThroughRest_data();
    void appRequestsThroughRest();

private:
    // Blocks until the reply finishes or 30 seconds pass; on timeout the returned Response keeps
    // status 0, which fails any status comparison.
    Response send(const QByteArray &method, const QString &path, const QList<QPair<QByteArray, QByteArray>> &headers,
                  const QByteArray &body = {});
    // Header that authenticates with the gateway token the server generated, so it only works
    // after initTestCase has loaded m_keys.
    QPair<QByteArray, QByteArray> gatewayAuth() const { return {"Authorization", "Bearer " + m_keys.gatewayToken}; }
    // Signs a short-lived user token with the server's JWT secret.
    QByteArray userToken(const char *uid) const;

    // Owns the private database the backend connects to; it must be created before the server
    // starts.
    ErpTestDatabase m_db;
    // Data directory handed to the backend, where it writes settings.env and keys.json for the
    // test to read.
    QTemporaryDir m_dataDir;
    QProcess m_server;
    QString m_base;
    BackendKeys m_keys;
    QNetworkAccessManager m_http;
};

// Starts the backend once for all tests and learns its address and keys from the files it writes.
void TestErpServices::initTestCase()
{
    QString error;
    // The database has to exist before the server is launched, since the server is pointed at its
    // socket dir, port and name.
    QVERIFY2(m_db.create(&error), qPrintable(error));
    QVERIFY(m_dataDir.isValid());
    // Forwarding stderr lets the server's own errors show up in the test log.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 makes the server choose a free port; its actual base URL is only known from
    // settings.env afterwards.
    m_server.start(QStringLiteral(VEXO_BACKEND_EXECUTABLE),
                   {QStringLiteral("--data-dir"), m_dataDir.path(), QStringLiteral("--sql-dir"),
                    QStringLiteral(VEXO_SOURCE_DIR "/backend/db"), QStringLiteral("--pg-socket-dir"), m_db.socketDir(),
                    QStringLiteral("--pg-port"), QString::number(ErpTestDatabase::kPort), QStringLiteral("--db"),
                    m_db.name(), QStringLiteral("--port"), QStringLiteral("0")});
    const QString settings = m_dataDir.filePath(QStringLiteral("settings.env"));
    // Waits up to 60 seconds for settings.env to appear, but stops early if the process exits, so
    // a crashing server fails quickly instead of timing out.
    QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(settings) || m_server.state() == QProcess::NotRunning; }, 60000),
             "vexo-backend did not start");
    // The file can exist while the process has already died, so the running state is checked
    // separately.
    QVERIFY2(m_server.state() == QProcess::Running, "vexo-backend stopped");
    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Takes everything after the first '=' of the VEXO_BACKEND_BASE_URL line; any other lines in
    // the file are ignored.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VEXO_BACKEND_BASE_URL="))
            m_base = QString::fromUtf8(line.mid(line.indexOf('=') + 1));
    }
    QVERIFY(!m_base.isEmpty());
    // Reads keys.json from the server's data directory so the gateway token, anon key and JWT
    // secret used here are the ones the server checks against.
    const auto keys = BackendKeys::loadOrCreate(m_dataDir.filePath(QStringLiteral("keys.json")), &error);
    QVERIFY2(keys, qPrintable(error));
    m_keys = *keys;
}

// Asks the server to stop and kills it if it has not exited within 5 seconds.
void TestErpServices::cleanupTestCase()
{
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    // The second wait lets the killed process be reaped before the QProcess is destroyed.
    m_server.waitForFinished(5000);
}

Response TestErpServices::send(const QByteArray &method, const QString &path,
                               const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &body)
{
    // Paths are appended to the base URL as they are, so they carry their own leading slash and
    // query string.
    QNetworkRequest request(QUrl(m_base + path));
    // The content type is JSON for every request, including the bodies that are not JSON, so those
    // tests check the server's parsing rather than the header.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // The body travels in a QBuffer because sendCustomRequest takes a device. It accepts any
    // method name, which covers GET with a body as well as POST.
    QBuffer *payload = new QBuffer;
    payload->setData(body);
    QNetworkReply *reply = m_http.sendCustomRequest(request, method, payload);
    // Parenting the buffer to the reply ties its lifetime to the reply, so deleteLater below frees
    // both.
    payload->setParent(reply);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    Response response;
    // Status and body are only read when the reply finished; otherwise the default zero status is
    // returned.
    if (finished.wait(30000)) {
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = reply->readAll();
    }
    reply->deleteLater();
    return response;
}

QByteArray TestErpServices::userToken(const char *uid) const
{
    // The claims give an authenticated role and audience and an expiry 600 seconds from now,
    // signed with the server's own secret so the server accepts it.
    return signJwt({{"sub", uid}, {"role", "authenticated"}, {"aud", "authenticated"},
                    {"exp", QDateTime::currentSecsSinceEpoch() + 600}},
                   m_keys.jwtSecret);
}

// Each row pairs one protected endpoint with a missing or wrong Authorization header.
void TestErpServices::gatewayAndReportRequireTheToken_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("authorization");
    const QByteArray wrong = "Bearer not-the-token";
    QTest::newRow("data set, no token") << QByteArray("GET") << "/gateway/api/gama/FINANCEIROListaClienteDeb" << QByteArray();
    QTest::newRow("data set, wrong token") << QByteArray("GET") << "/gateway/api/gama/FINANCEIROListaClienteDeb" << wrong;
    QTest::newRow("insert, wrong token") << QByteArray("POST") << "/gateway/sync/gama/FINANCEIROINSERTpchistcob" << wrong;
    QTest::newRow("report, no token") << QByteArray("GET") << "/rel/gama/rel8050?RCA=5" << QByteArray();
}

// Besides the 401, checks that no history row for company 93 was written. This relies on running
// before recordedCollectionReachesTheCopiesThroughTheWorker, which inserts one.
void TestErpServices::gatewayAndReportRequireTheToken()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, authorization);
    QList<QPair<QByteArray, QByteArray>> headers;
    // An empty authorization means no header at all, which differs from sending a bad one.
    if (!authorization.isEmpty())
        headers.append({"Authorization", authorization});
    // The body names a real customer, so only the missing or wrong token can explain a rejection.
    const Response response = send(method, path, headers, R"({"codcli": "500"})");
    QCOMPARE(response.status, 401);
    const PgResult history = m_db.db().admin().exec("select count(*) from erp.pchistcob where codempresa = 93");
    QCOMPARE(history.scalar(), QByteArray("0"));
}

// Each row names an unknown route, data set, operation or report route while everything else in
// the path is valid.
void TestErpServices::unknownNamesAreNotFound_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::newRow("route") << QByteArray("GET") << "/gateway/api/zeta/FINANCEIROListaClienteDeb";
    QTest::newRow("data set") << QByteArray("GET") << "/gateway/api/gama/FINANCEIROListaNada";
    QTest::newRow("operation") << QByteArray("POST") << "/gateway/sync/gama/FINANCEIRODELETEtudo";
    QTest::newRow("report route") << QByteArray("GET") << "/rel/zeta/rel8050?RCA=5";
}

// The valid gateway token rules out 401, so a 404 here comes from the unknown name alone.
void TestErpServices::unknownNamesAreNotFound()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QCOMPARE(send(method, path, {gatewayAuth()}, "{}").status, 404);
}

// Checks that route gama returns only the open titles of its own company.
void TestErpServices::dataSetServesOnlyTheRoutesCompany()
{
    const Response response = send("GET", QStringLiteral("/gateway/api/gama/FINANCEIROListaTituloDeb"), {gatewayAuth()});
    QCOMPARE(response.status, 200);
    const auto rows = response.json().at("data");
    QCOMPARE(rows.size(), 2u); // customer 500's open titles; paid ones and other companies' are not debts
    for (const auto &row : rows) {
        QCOMPARE(row.at("I_CODCLI").get<int>(), 500);
        // Only open titles are returned, so the payment date must be null on every row.
        QVERIFY(row.at("D_DTPAG").is_null());
    }
    // Dates come back as dd/MM/yyyy strings and amounts as JSON numbers.
    QCOMPARE(rows[0].at("D_DTVENC").get<std::string>(), "01/02/2026");
    QCOMPARE(rows[0].at("F_VALOR").get<double>(), 150.25);
}

// Covers a customer with titles, one with none paid on time, an unknown customer, and a missing or
// non-numeric CODCLI.
void TestErpServices::punctuality_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected"); // "total;percent", or "" for no row
    // 500: 380.50 in titles; of the three already due, only the paid one was on time.
    QTest::newRow("customer") << "CODCLI=500" << 200 << "380.5;33.33";
    QTest::newRow("customer who paid late") << "CODCLI=501" << 200 << "60;0";
    QTest::newRow("unknown customer") << "CODCLI=999" << 200 << "";
    QTest::newRow("no number") << "CODCLI=abc" << 400 << "";
    // With an empty query the path ends in a bare '?', so CODCLI is missing entirely.
    QTest::newRow("missing") << "" << 400 << "";
}

void TestErpServices::punctuality()
{
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(QString, expected);
    const Response response = send("GET", "/gateway/api/gama/FINANCEIROListaClientePontualidade?" + query, {gatewayAuth()});
    QCOMPARE(response.status, status);
    // Error replies are only checked for their status.
    if (status != 200)
        return;
    const auto data = response.json().at("data");
    // An unknown customer gives an empty data array and not an error, while a known one gives
    // exactly one row.
    QCOMPARE(data.size(), expected.isEmpty() ? 0u : 1u);
    if (!expected.isEmpty()) {
        // The expected string is split at ';' into the total and the percentage, which are
        // compared as doubles.
        QCOMPARE(data[0].at("VlrTotalTitulos").get<double>(), expected.section(';', 0, 0).toDouble());
        QCOMPARE(data[0].at("PercPontualidade").get<double>(), expected.section(';', 1, 1).toDouble());
    }
}

// Each row breaks exactly one rule of the header or title-line insert, while its other fields stay
// valid.
void TestErpServices::historyInsertRejectsBadInput_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << "FINANCEIROINSERTpchistcob" << QByteArray("codcli=500");
    QTest::newRow("unknown customer") << "FINANCEIROINSERTpchistcob" << QByteArray(R"({"codfunc": 5, "codcli": "999"})");
    QTest::newRow("customer of another company") << "FINANCEIROINSERTpchistcob" << QByteArray(R"({"codfunc": 5, "codcli": "10"})");
    QTest::newRow("bad return date") << "FINANCEIROINSERTpchistcob" << QByteArray(R"({"codcli": "500", "DATARETORNO": "01-12-2026"})");
    QTest::newRow("impossible return date") << "FINANCEIROINSERTpchistcob" << QByteArray(R"({"codcli": "500", "DATARETORNO": "2026-02-31 00:00:00.000"})");
    QTest::newRow("unknown status") << "FINANCEIROINSERTpchistcob" << QByteArray(R"({"codcli": "500", "codstatuscob": "9"})");
    QTest::newRow("unknown title") << "FINANCEIROINSERTpchistcobi" << QByteArray(R"({"numtransvenda": "7000", "prest": "9", "codcli": 500})");
    QTest::newRow("title of another customer") << "FINANCEIROINSERTpchistcobi" << QByteArray(R"({"numtransvenda": "7000", "prest": "1", "codcli": 501})");
}

// Every rejection must come back as 400 with a JSON body carrying a message field.
void TestErpServices::historyInsertRejectsBadInput()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, body);
    const Response response = send("POST", "/gateway/sync/gama/" + operation, {gatewayAuth()}, body);
    QCOMPARE(response.status, 400);
    QVERIFY(response.json().contains("message"));
}

// The road of one collection: history header (with the return date as the app writes it)
// and title line through the gateway, then a refresh request whose completion shows in
// `listasconsultaapi` and in the counts.
void TestErpServices::recordedCollectionReachesTheCopiesThroughTheWorker()
{
    // Collects one collection end to end, so the history table must still have no rows for company
    // 93 when it starts.
    PgConnection &admin = m_db.db().admin();
    // The body is written the way the app sends it, with statuscob as the string "null", a quoted
    // note and a full timestamp for the return date.
    const Response header = send("POST", QStringLiteral("/gateway/sync/gama/FINANCEIROINSERTpchistcob"), {gatewayAuth()},
                                 R"({"codfunc": 5, "codcli": "500", "telcob": "5531987654321", "obs1": "disse \"pago amanhã\"",
                                     "statuscob": "null", "INSERESTATUSCOB": "N", "codstatuscob": "1",
                                     "DATARETORNO": "2026-12-20 00:00:00.000"})");
    QCOMPARE(header.status, 200);
    // Reads the row back to check the storage form of each field.
    const PgResult stored = admin.exec("select obs1, statuscob is null, codstatuscob, dataretorno from erp.pchistcob where codempresa = 93");
    QCOMPARE(stored.rowCount(), 1);
    QCOMPARE(stored.value(0, 0), QByteArray("disse \"pago amanhã\""));
    // The string "null" must arrive as SQL NULL, shown by the "t" of the is-null test.
    QCOMPARE(stored.value(0, 1), QByteArray("t"));
    QCOMPARE(stored.value(0, 2), QByteArray("1"));
    // Only the date part of the return timestamp is kept.
    QCOMPARE(stored.value(0, 3), QByteArray("2026-12-20"));
    // The title line points at title 7000/1 of customer 500, which the per-user report below
    // counts.
    const Response line = send("POST", QStringLiteral("/gateway/sync/gama/FINANCEIROINSERTpchistcobi"), {gatewayAuth()},
                               R"({"codfilial": "1", "numtransvenda": "7000", "duplic": "9000", "prest": "1", "statuscob": "null",
                                   "INSERESTATUSCOB": "N", "codstatuscob": "1", "codcli": 500})");
    QCOMPARE(line.status, 200);

    // Records the last refresh time first, so the wait below can tell when the worker has finished
    // a new refresh. The coalesce turns "no row yet" into an empty string that any real timestamp
    // differs from.
    const PgResult before = admin.exec("select coalesce(max(atualizado_em)::text, '') from listasconsultaapi"
                                       " where codempresa = 93 and caminhoapi = 'FINANCEIROListaClienteDeb'");
    {
        // Queues the refresh the way a signed-in user does; the block ends the transaction right
        // after commit.
        ApiTransaction request(m_db.db(), ErpTestDatabase::user(ErpTestDatabase::kUserC));
        QVERIFY(request.exec("select http_obter_json_api_async('FINANCEIROListaClienteDeb', 'listasconsultaapi', '93', 'gama')").ok());
        // The queued request can only be seen outside this transaction once it is committed, so
        // the worker would never pick it up without the commit.
        QVERIFY(request.commit().ok());
    }
    // Polls for up to 20 seconds until the refresh time for this data set changes.
    QTRY_VERIFY_WITH_TIMEOUT(admin.exec("select coalesce(max(atualizado_em)::text, '') from listasconsultaapi"
                                        " where codempresa = 93 and caminhoapi = 'FINANCEIROListaClienteDeb'").scalar()
                                 != before.scalar(), 20000);
    const PgResult job = admin.exec("select erro from dados.sincronizacao where codempresa = 93 order by id desc limit 1");
    // The newest sync job for company 93 must have no error; when it has one, the error text
    // becomes the failure message.
    QVERIFY2(job.isNull(0, 0), job.value(0, 0).constData());
    const PgResult copy = m_db.execAs(ErpTestDatabase::user(ErpTestDatabase::kUserC),
                                      "select buscardados('{}', 'FINANCEIROListaClienteDeb')");
    // The copy read back through buscardados has to show the new collection in the customer's
    // count.
    const auto rows = vexo::Json::parse(copy.scalar().toStdString());
    QCOMPARE(rows.size(), 1u);
    QCOMPARE(rows[0].at("I_COBRANCAS").get<int>(), 1);

    // The per-user view groups today's collections by representative, so it reflects the title
    // line recorded above.
    const Response perUser = send("GET", QStringLiteral("/gateway/api/gama/FINANCEIROListaCobrancaporusuario"), {gatewayAuth()});
    QCOMPARE(perUser.status, 200);
    const auto groups = perUser.json().at("data");
    QCOMPARE(groups.size(), 1u);
    QCOMPARE(groups[0].at("CODNOME").get<std::string>(), "5 - RCA GAMA");
    QCOMPARE(groups[0].at("QTDETITULOS").get<int>(), 1);
    QCOMPARE(groups[0].at("VALOR").get<double>(), 150.25);
    // The group's date is today's, since the collection was recorded during this run.
    QCOMPARE(groups[0].at("DATA").get<std::string>(), QDate::currentDate().toString(u"dd/MM/yyyy").toStdString());
}

// PostgreSQL drops listening sessions on a restart or pg_terminate_backend. Both of the
// server's listeners must come back: a refresh queued afterwards still runs (the worker
// heard it) and its change of listasconsultaapi still reaches a realtime subscriber.
void TestErpServices::listenersComeBackAfterTheDatabaseDropsThem()
{
    // Collects the event name of every incoming frame; frames that do not parse give an empty
    // name.
    QWebSocket socket;
    QStringList events;
    connect(&socket, &QWebSocket::textMessageReceived, this, [&events](const QString &text) {
        events.append(QString::fromStdString(vexo::Json::parse(text.toStdString(), nullptr, false).value("event", "")));
    });
    // The realtime endpoint takes the anon key in the query. The base URL is http, so its scheme
    // is swapped to ws.
    QUrl url(m_base + QStringLiteral("/realtime/v1/websocket?vsn=1.0.0&apikey=") + QString::fromUtf8(m_keys.anonKey));
    url.setScheme(QStringLiteral("ws"));
    socket.open(url);
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    // A channel join that subscribes to every change of public.listasconsultaapi, authorised by
    // user C's token.
    const vexo::Json join = {
        {"topic", "realtime:public:listasconsultaapi"}, {"event", "phx_join"}, {"ref", "1"}, {"join_ref", "1"},
        {"payload", {{"config", {{"postgres_changes", {{{"event", "*"}, {"schema", "public"}, {"table", "listasconsultaapi"}}}}}},
                     {"access_token", userToken(ErpTestDatabase::kUserC).toStdString()}}}};
    socket.sendTextMessage(QString::fromStdString(join.dump()));
    // Waits for the join reply so the subscription exists before the database sessions are
    // dropped.
    QTRY_VERIFY(events.contains(QStringLiteral("phx_reply")));

    // The listeners' sessions other than those in the list $1.
    PgConnection &admin = m_db.db().admin();
    // Returns the sorted, comma-joined pids of the backend's realtime and refresh-worker sessions
    // in this database, leaving out those listed in pids.
    const auto listenersBesides = [&admin](const QByteArray &pids) {
        return admin.exec("select coalesce(string_agg(pid::text, ',' order by pid), '') from pg_stat_activity"
                          " where datname = current_database() and not (pid = any(string_to_array($1, ',')::int[]))"
                          " and application_name in ('vexo-backend realtime', 'vexo-backend refresh worker')",
                          {pids}).scalar();
    };
    // An empty exclusion list returns every current listener session.
    const QByteArray dropped = listenersBesides("");
    // Counting commas plus one requires exactly two sessions; an empty result would count as one
    // and fail.
    QCOMPARE(dropped.count(',') + 1, 2);
    // Ends both listener sessions from the database side.
    QVERIFY(admin.exec("select pg_terminate_backend(pid::int) from unnest(string_to_array($1, ',')) pid", {dropped}).ok());
    // Waits up to 10 seconds for two listener sessions with new pids, which shows both listeners
    // reconnected.
    QTRY_COMPARE_WITH_TIMEOUT(listenersBesides(dropped).count(',') + 1, 2, 10000);

    {
        ApiTransaction request(m_db.db(), ErpTestDatabase::user(ErpTestDatabase::kUserC));
        // A refresh queued after the reconnect; it can only run if the worker is listening again.
        QVERIFY(request.exec("select http_obter_json_api_async('vendedores', 'listasconsultaapi', '93', 'gama')").ok());
        QVERIFY(request.commit().ok());
    }
    // The refresh rewrites listasconsultaapi, and the change must reach the socket through the
    // rebuilt realtime listener.
    QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("postgres_changes")), 20000);
}

void TestErpServices::reportIsAPdfOfTheRepresentativesDebtors()
{
    const Response response = send("GET", QStringLiteral("/rel/gama/rel8050?RCA=5"), {gatewayAuth()});
    QCOMPARE(response.status, 200);
    // The report comes as base64. Aborting on bad input yields an empty array, which then fails
    // the PDF signature check.
    QByteArray pdf = QByteArray::fromBase64(response.body, QByteArray::AbortOnBase64DecodingErrors);
    QVERIFY(pdf.startsWith("%PDF-"));
    // The buffer reads the decoded bytes in place, so pdf must stay alive while the document uses
    // it.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QCOMPARE(document.status(), QPdfDocument::Status::Ready);
    QString text;
    // Joins the text of all pages, so the checks hold however the report is split across pages.
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text();
    QVERIFY2(text.contains(QStringLiteral("EMPORIO GAMA")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("RCA GAMA")));
    // A title shows as duplicate number and installment joined by a dash.
    QVERIFY(text.contains(QStringLiteral("9000-2")));
    QVERIFY(text.contains(QStringLiteral("300,50"))); // customer total in Brazilian format
    QVERIFY(!text.contains(QStringLiteral("BAR DO FIXO"))); // paid everything
}

// Representatives unknown or of another company are valid queries, so they give 200, while a
// missing or non-numeric RCA gives 400.
void TestErpServices::reportForUnknownRepresentativeIsEmpty_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown representative") << "RCA=77" << 200;
    QTest::newRow("another company's representative") << "RCA=1" << 200;
    QTest::newRow("no number") << "RCA=abc" << 400;
    QTest::newRow("no parameter") << "" << 400;
}

void TestErpServices::reportForUnknownRepresentativeIsEmpty()
{
    QFETCH(QString, query);
    QFETCH(int, status);
    const Response response = send("GET", "/rel/gama/rel8050?" + query, {gatewayAuth()});
    QCOMPARE(response.status, status);
    // Every row must return an empty body: no PDF for a representative without debtors, and none
    // for a rejected request either.
    QVERIFY(response.body.isEmpty());
}

// Each row gives the bearer and apikey to send, the body, the expected status, the expected result
// text or none, and how many queue rows must appear.
void TestErpServices::webhook_data()
{
    QTest::addColumn<QByteArray>("bearer");
    QTest::addColumn<QByteArray>("apikey");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("queued");

    // Tokens are made in the data function, which runs after initTestCase, so m_keys is already
    // loaded.
    const QByteArray user = userToken(ErpTestDatabase::kUserC);
    const QByteArray anon = m_keys.anonKey;
    const QByteArray good = R"({"CODFUNC": 5, "CODCLI": 500, "CODEMPRESA": 93, "ROTAAPI": "gama", "NUMERO": "5531987654321", "INSTANCENAME": "cobranca-gama"})";
    // Only this row queues a message; the number rows are answered with 200 and nothing is queued.
    QTest::newRow("queued") << user << anon << good << 200 << QStringLiteral("Mensagem de cobrança enviada para a fila") << 1;
    QTest::newRow("landline") << user << anon
        << QByteArray(R"({"CODFUNC": 5, "CODCLI": 501, "CODEMPRESA": 93, "NUMERO": "553132221111"})") << 200
        << QStringLiteral("Número Não é WhatsApp") << 0;
    QTest::newRow("no number") << user << anon
        << QByteArray(R"({"CODFUNC": 5, "CODCLI": 500, "CODEMPRESA": 93, "NUMERO": ""})") << 200
        << QStringLiteral("Número Não é WhatsApp") << 0;
    QTest::newRow("no token") << QByteArray() << anon << good << 401 << QString() << 0;
    // The anon key passed as the bearer must not count as a signed-in user.
    QTest::newRow("public key is no user") << anon << anon << good << 401 << QString() << 0;
    // Right claims but signed with another secret, so the signature check alone has to reject it.
    QTest::newRow("forged token") << signJwt({{"sub", ErpTestDatabase::kUserC}, {"role", "authenticated"}}, "other secret")
                                  << anon << good << 401 << QString() << 0;
    QTest::newRow("no apikey") << user << QByteArray() << good << 401 << QString() << 0;
    // A user of company 93 asking for company 91's customer is refused with 403 instead of 400.
    QTest::newRow("another company") << user << anon
        << QByteArray(R"({"CODFUNC": 5, "CODCLI": 10, "CODEMPRESA": 91, "NUMERO": "5511912345678"})") << 403 << QString() << 0;
    QTest::newRow("unknown customer") << user << anon
        << QByteArray(R"({"CODFUNC": 5, "CODCLI": 999, "CODEMPRESA": 93, "NUMERO": "5531987654321"})") << 400 << QString() << 0;
    QTest::newRow("not JSON") << user << anon << QByteArray("CODCLI=500") << 400 << QString() << 0;
}

// Compares the queue size before and after, so rows left by earlier rows of this test do not
// matter.
void TestErpServices::webhook()
{
    QFETCH(QByteArray, bearer);
    QFETCH(QByteArray, apikey);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, result);
    QFETCH(int, queued);
    PgConnection &admin = m_db.db().admin();
    const int before = admin.exec("select count(*) from automacao.fila_cobranca").scalar().toInt();
    // The ROTAAPI header is always sent, while bearer and apikey are only added when set; that is
    // how the "no token" and "no apikey" rows omit them entirely.
    QList<QPair<QByteArray, QByteArray>> headers{{"ROTAAPI", "gama"}};
    if (!bearer.isEmpty())
        headers.append({"Authorization", "Bearer " + bearer});
    if (!apikey.isEmpty())
        headers.append({"Apikey", apikey});
    const Response response = send("POST", QStringLiteral("/webhook/cobranca"), headers, body);
    QCOMPARE(response.status, status);
    if (!result.isEmpty())
        QCOMPARE(QString::fromStdString(response.json().at("result").get<std::string>()), result);
    // Counts the queue and picks the message of the row with the highest id, the one just added.
    const PgResult after = admin.exec("select count(*), max(mensagem) filter (where id = (select max(id) from automacao.fila_cobranca))"
                                      " from automacao.fila_cobranca");
    QCOMPARE(after.value(0, 0).toInt() - before, queued);
    // A queued message must be filled in with the company's name.
    if (queued)
        QVERIFY2(after.value(0, 1).contains("EMPORIO GAMA"), after.value(0, 1).constData());
}

// The app's own request bodies and headers for the two functions and the two requests made
// with the public key, through the REST layer.
void TestErpServices::appRequestsThroughRest_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("bearer");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("expected"); // a JSON value the answer must equal, or empty

    // User A belongs to company 91, which the refresh of company 92 is checked against.
    const QByteArray userA = userToken(ErpTestDatabase::kUserA);
    const QByteArray anon = m_keys.anonKey;
    // The body is kept byte for byte as the app formats it, newlines included; the expected value
    // lists only the customer codes, in answer order.
    QTest::newRow("debtor list") << QByteArray("POST") << "/rest/v1/rpc/buscardados" << userA
        << QByteArray("{\n  \"params\": {\n    \"I_CODCLI\": \"\",\n    \"S_CLIENTE\": \"merc\",\n"
                      "    \"D_MINDTVENC>=\": \"01/01/2021\",\n    \"D_MAXDTVENC<=\": \"\"\n  },\n"
                      "  \"rotaapi\": \"FINANCEIROListaClienteDeb\",\n  \"max_records\": 30\n}")
        << 200 << QByteArray("[12, 10]");
    // Without max_records the call must still succeed.
    QTest::newRow("titles without max_records") << QByteArray("POST") << "/rest/v1/rpc/buscardados" << userA
        << QByteArray(R"({"params": {"I_CODCLI": "10"}, "rotaapi": "FINANCEIROListaTituloDeb"})") << 200 << QByteArray("[10]");
    QTest::newRow("representatives") << QByteArray("POST") << "/rest/v1/rpc/buscardados" << userA
        << QByteArray(R"({"params": {"codempresa":91}, "rotaapi": "vendedores"})") << 200 << QByteArray("[]");
    QTest::newRow("malformed date") << QByteArray("POST") << "/rest/v1/rpc/buscardados" << userA
        << QByteArray(R"({"params": {"D_MINDTVENC>=": "1/1/21"}, "rotaapi": "FINANCEIROListaClienteDeb"})") << 400 << QByteArray();
    QTest::newRow("anonymous") << QByteArray("POST") << "/rest/v1/rpc/buscardados" << anon
        << QByteArray(R"({"params": {}, "rotaapi": "usuarios"})") << 401 << QByteArray();
    QTest::newRow("refresh of another company") << QByteArray("POST") << "/rest/v1/rpc/http_obter_json_api_async" << userA
        << QByteArray(R"({"caminhoapi": "usuarios", "functionproxima": "listasconsultaapi", "idempresa": "92", "rotaapi": "beta"})")
        << 403 << QByteArray();
    // The public key may read the route of a given user id.
    QTest::newRow("route lookup with the public key")
        << QByteArray("GET") << QString("/rest/v1/view_hostapi?id=eq.") + ErpTestDatabase::kUserA + "&select=*" << anon << QByteArray()
        << 200 << QByteArray(R"([{"id": "00000000-0000-0000-0000-00000000000a", "empresa": 91, "codusur": null, "nome": null,
                                  "rota": "alfa", "nomeempresa": "ALFA DISTRIBUIDORA LTDA", "urlimgperfil": null}])");
    // The public key must not be able to write users, even with the merge-duplicates preference.
    QTest::newRow("upsert with the public key") << QByteArray("POST") << "/rest/v1/usuarios" << anon
        << QByteArray(R"({"id": "00000000-0000-0000-0000-00000000000b", "codusur": "0", "empresa": "91"})") << 401 << QByteArray();
}

void TestErpServices::appRequestsThroughRest()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, bearer);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QByteArray, expected);
    // Every request sends the anon key as apikey and the row's bearer, even when that bearer is
    // the anon key itself; the Prefer header only matters to the upsert row.
    const Response response = send(method, path, {{"apikey", m_keys.anonKey}, {"Authorization", "Bearer " + bearer},
                                                  {"Prefer", "resolution=merge-duplicates"}}, body);
    // The body is shown on failure so the server's error text appears in the log.
    QVERIFY2(response.status == status, response.body.constData());
    if (expected.isEmpty())
        return;
    vexo::Json answer = response.json();
    // buscardados answers are reduced to their I_CODCLI values, so the check covers which
    // customers come back and in what order, not every column.
    if (path.contains(QLatin1String("buscardados"))) {
        vexo::Json codes = vexo::Json::array();
        for (const auto &row : answer)
            codes.push_back(row.at("I_CODCLI"));
        answer = codes;
    }
    // Both sides are parsed and dumped again, so whitespace and layout in the expected text do not
    // matter.
    QCOMPARE(QString::fromStdString(answer.dump()), QString::fromStdString(vexo::Json::parse(expected.toStdString()).dump()));
}

QTEST_MAIN(TestErpServices)
#include "tst_erpservices.moc"
