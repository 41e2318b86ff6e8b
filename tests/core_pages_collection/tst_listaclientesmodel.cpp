// The debtor list's flows: the cached list request and its refresh rule, the debounced
// filters, the card texts, the empty state, the sync and automated-message actions, and
// navigation to the titles and the score.

#include "collectionfixture.h"

#include "kit/debouncer.h"
#include "pages/lista_clientes_deb_s_u_p_a/listaclientesdebsupamodel.h"

#include <QtTest>

using namespace vexo;
using namespace vexo::test;
using Model = ListaClientesDebSUPAModel;

namespace {

// The name and phone are empty so the tests can check what the model puts in their place.
const Json kOneDebtor = Json::array({Json{{"I_CODCLI", 123}, {"S_CLIENTE", ""}, {"S_CGCENT", "12.345.678/0001-90"},
                                          {"S_TELCOB", ""}, {"S_TELCOBFORMATADO", "5585999990000"},
                                          {"F_VALORDEB", 1234567.5}, {"I_COBRANCAS", 2}, {"I_QTDETITULOS", 3}}});

// Request filters live under "params". A body without them yields an empty object, so value()
// lookups fall back to their defaults.
Json filtersOf(const RecordedRequest &request)
{
    return request.json().value("params", Json::object());
}

} // namespace

class TestListaClientes : public QObject
{
    Q_OBJECT

private slots:
    // A fresh backend per test makes each request count start at zero. Its settings are restored
    // when cleanup resets it.
    void init()
    {
        m_backend = std::make_unique<ScriptedBackend>();
        prepareCollector(*m_backend);
        m_backend->answerJson(ScriptedBackend::kDebtors, kOneDebtor);
        // Opening joins the change channel; this server has no realtime service.
        m_backend->answer(QStringLiteral("/realtime/v1/websocket"), 404, QByteArray());
    }
    void cleanup()
    {
        // Fails the test when the model called any path nobody scripted, naming those calls.
        QVERIFY2(m_backend->unexpected().isEmpty(), qPrintable(m_backend->unexpected().join(", ")));
        m_backend.reset();
    }

    void openingSendsOneRequestAndRebuildsReuseIt()
    {
        Model model;
        model.start();
        QTRY_VERIFY(model.answered());
        QCOMPARE(m_backend->count(ScriptedBackend::kDebtors), 1);
        const RecordedRequest first = m_backend->requestsTo(ScriptedBackend::kDebtors).first();
        // The first build goes out before the start date is filled in.
        QCOMPARE(filtersOf(first).value("D_MINDTVENC>=", ""), "01/01/2021");
        // The first page asks for 30 records.
        QCOMPARE(first.json().value("max_records", 0), 30);

        QTRY_COMPARE(model.startDate(), Model::kInitialStartDate);
        // Two rebuilds after the first answer send nothing: the cached answer is reused.
        model.rebuild();
        model.rebuild();
        // Gives any stray request time to reach the server before counting.
        QTest::qWait(100);
        QCOMPARE(m_backend->count(ScriptedBackend::kDebtors), 1);

        // The default start date is used from the next refresh on.
        model.submit();
        QTRY_COMPARE(m_backend->count(ScriptedBackend::kDebtors), 2);
        QCOMPARE(filtersOf(m_backend->requestsTo(ScriptedBackend::kDebtors).last()).value("D_MINDTVENC>=", ""),
                 "01/01/2024");
    }

    // The card title joins the code and the name with "-". The empty S_CLIENTE shows as "0",
    // giving "123-0".
    void cardTexts()
    {
        Model model;
        model.rebuild();
        QTRY_VERIFY(model.answered());
        QCOMPARE(model.customers().size(), 1);
        const QVariantMap card = model.customers().first().toMap();
        QCOMPARE(card.value("title").toString(), QStringLiteral("123-0"));
        QCOMPARE(card.value("valor").toString(), QStringLiteral("123.4567,50"));
        QCOMPARE(card.value("titulos").toString(), QStringLiteral("3"));
        QCOMPARE(card.value("cobrancas").toString(), QStringLiteral("2"));
    }

    // Each row is an answer that holds no usable customer: an empty list, an error object, a body
    // that is not JSON, and a list whose code is a string.
    void answersWithoutCustomersShowTheEmptyState_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty list") << 200 << QByteArray("[]");
        QTest::newRow("error object") << 400 << QByteArray(R"({"code":"22023","message":"bad"})");
        QTest::newRow("server error") << 500 << QByteArray("oops");
        QTest::newRow("wrong field type") << 200 << QByteArray(R"([{"I_CODCLI":"abc"}])");
    }
    void answersWithoutCustomersShowTheEmptyState()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_backend->answer(ScriptedBackend::kDebtors, status, body);
        Model model;
        model.rebuild();
        QTRY_VERIFY(model.answered());
        // The request counts as completed even when nothing could be read from it.
        QVERIFY(model.apiRequestCompleted());
        QVERIFY(model.customers().isEmpty());
    }

    // Code edits need 400 ms of quiet and name edits need 300 ms.
    void typedFiltersWaitForQuiet_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("bodyKey");
        QTest::addColumn<int>("quietMs");
        QTest::newRow("code") << int(Model::CodeField) << "I_CODCLI" << 400;
        QTest::newRow("name") << int(Model::NameField) << "S_CLIENTE" << 300;
    }
    void typedFiltersWaitForQuiet()
    {
        QFETCH(int, field);
        QFETCH(QString, bodyKey);
        QFETCH(int, quietMs);
        Model model;
        model.rebuild();
        QTRY_VERIFY(model.answered());
        m_backend->clear();

        // Each edit comes a third of the quiet period after the last, so each restarts the timer
        // before it fires. For the code field, edits at about 0, 133 and 266 ms mean the request
        // cannot leave before about 666 ms.
        for (const QString &typed : {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("123")}) {
            model.editField(Model::Field(field), typed);
            QTest::qWait(quietMs / 3);
        }
        QCOMPARE(m_backend->count(ScriptedBackend::kDebtors), 0);
        // The debounce key for the field is still waiting, which shows the silence is the
        // debouncer's doing.
        QVERIFY(Debouncer::instance().isPending(Model::debounceKey(Model::Field(field))));
        QTRY_COMPARE(m_backend->count(ScriptedBackend::kDebtors), 1);
        // Waiting a full quiet period more proves the three edits produced a single request.
        QTest::qWait(quietMs + 100);
        QCOMPARE(m_backend->count(ScriptedBackend::kDebtors), 1);
        // Only the last typed value, "123", reaches the filters.
        QCOMPARE(filtersOf(m_backend->requestsTo(ScriptedBackend::kDebtors).first()).value(bodyKey.toStdString(), ""), "123");
    }

    void dateFieldsWaitThreeSecondsAndEnterSendsAtOnce()
    {
        Model model;
        model.rebuild();
        QTRY_VERIFY(model.answered());
        m_backend->clear();

        model.editField(Model::StartDateField, QStringLiteral("01/01/2025"));
        // Clearing the start date leaves the request with its fallback, "01/01/2021", as checked
        // below.
        model.editField(Model::StartDateField, QString());
        model.editField(Model::EndDateField, QStringLiteral("31/12/2026"));
        // The start and end dates are debounced under these keys, as named.
        QVERIFY(Debouncer::instance().isPending(QStringLiteral("_model.textController3")));
        QVERIFY(Debouncer::instance().isPending(QStringLiteral("_model.textController4")));
        // Half a second is well short of the three-second quiet period, so nothing has gone out
        // yet.
        QTest::qWait(500);
        QCOMPARE(m_backend->count(ScriptedBackend::kDebtors), 0);

        // submit() sends at once without waiting for the pending date debounces.
        model.submit();
        QTRY_COMPARE(m_backend->count(ScriptedBackend::kDebtors), 1);
        const Json filters = filtersOf(m_backend->requestsTo(ScriptedBackend::kDebtors).first());
        QCOMPARE(filters.value("D_MINDTVENC>=", ""), "01/01/2021");
        QCOMPARE(filters.value("D_MAXDTVENC<=", ""), "31/12/2026");
    }

    void refreshClearsTheCacheAndKeepsTheListMeanwhile()
    {
        Model model;
        model.rebuild();
        QTRY_VERIFY(model.answered());
        // Re-scripted before the refresh so the new answer is told apart from the cached list.
        m_backend->answerJson(ScriptedBackend::kDebtors, Json::array());

        // Right after the call the request is still open, and the old list remains on screen.
        QFuture<void> done = model.refresh();
        QVERIFY(!model.apiRequestCompleted());
        QCOMPARE(model.customers().size(), 1); // the previous list stays until the answer
        QTRY_VERIFY(done.isFinished());
        QVERIFY(model.apiRequestCompleted());
        QVERIFY(model.customers().isEmpty());
        // A second request shows the refresh bypassed the cached answer.
        QCOMPARE(m_backend->count(ScriptedBackend::kDebtors), 2);
    }

    // Destroying the model cancels its pending name debounce. The refresh already issued still
    // completes its future.
    void aClosedScreenDoesNotRefresh()
    {
        auto model = std::make_unique<Model>();
        model->rebuild();
        QTRY_VERIFY(model->answered());
        model->editField(Model::NameField, QStringLiteral("abc"));
        QFuture<void> waiting = model->refresh();
        model.reset();
        QTRY_VERIFY(waiting.isFinished());
        // Longer than the 300 ms name quiet period, so a surviving debounce would have fired by
        // now.
        QTest::qWait(400);
        QVERIFY(!Debouncer::instance().isPending(Model::debounceKey(Model::NameField)));
        // Only the refresh issued before closing went out.
        QCOMPARE(m_backend->count(ScriptedBackend::kDebtors), 2);
    }

    // An accepted first refresh is followed by the titles refresh; a refused one stops the chain
    // after one call.
    void syncWaitsForTheDialogAndStopsOnFailure_data()
    {
        QTest::addColumn<int>("firstStatus");
        QTest::addColumn<int>("expectedRefreshes");
        QTest::newRow("accepted") << 200 << 2;
        QTest::newRow("refused") << 500 << 1;
    }
    void syncWaitsForTheDialogAndStopsOnFailure()
    {
        QFETCH(int, firstStatus);
        QFETCH(int, expectedRefreshes);
        m_backend->answer(ScriptedBackend::kRefresh, firstStatus, R"({"status":"agendado","id":1})");
        MessageRecorder messages;
        Model model;
        // sync() shows the start alert first and sends nothing until that alert is dismissed.
        QFuture<void> sync = model.sync();
        QCOMPARE(messages.alerts(), QStringList{"Início da Sincronização|Sincronização das tabelas solicitada"});
        QTest::qWait(200);
        QCOMPARE(m_backend->requests().size(), 0);

        // Dismissing the alert is what lets the refresh calls go out.
        messages.closeAlert();
        QTRY_VERIFY(sync.isFinished());
        const QList<RecordedRequest> refreshes = m_backend->requestsTo(ScriptedBackend::kRefresh);
        QCOMPARE(refreshes.size(), expectedRefreshes);
        // The debtor list is refreshed first, then the titles, both through "listasconsultaapi".
        QCOMPARE(refreshes.first().json().value("caminhoapi", ""), "FINANCEIROListaClienteDeb");
        QCOMPARE(refreshes.first().json().value("functionproxima", ""), "listasconsultaapi");
        if (expectedRefreshes == 2)
            QCOMPARE(refreshes.last().json().value("caminhoapi", ""), "FINANCEIROListaTituloDeb");
        // The kept response is the first call's, even when a second call follows.
        QCOMPARE(model.lastSyncResponse()->statusCode, firstStatus);
        QVERIFY(messages.snackBars().isEmpty());
    }

    // Success is shown in #39d2c0 and failure in #ff5963. A 2xx answer without "result" still
    // counts as queued. A refusal names the status, and a "not WhatsApp" verdict is prefixed with
    // the formatted phone.
    void automatedMessageSnackBars_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("queued") << 200 << QByteArray(R"({"result":"Mensagem de cobrança enviada para a fila"})")
                                << "Mensagem enviada para fila!" << "#39d2c0";
        QTest::newRow("other 2xx without result") << 200 << QByteArray("{}") << "Mensagem enviada para fila!"
                                                  << "#39d2c0";
        QTest::newRow("no WhatsApp") << 200 << QByteArray(R"({"result":"Número Não é WhatsApp"})")
                                     << "5585999990000 - Número Não é WhatsApp!" << "#ff5963";
        QTest::newRow("refused") << 403 << QByteArray(R"({"message":"forbidden"})")
                                 << "Falha ao enviar a mensagem para a fila (status 403)." << "#ff5963";
    }
    void automatedMessageSnackBars()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        m_backend->answer(ScriptedBackend::kWebhook, status, body);
        Model model;
        model.rebuild();
        QTRY_VERIFY(model.answered());
        MessageRecorder messages;
        // The argument is the card's index in customers().
        QFuture<void> sent = model.sendAutomatedCollection(0);
        QTRY_VERIFY(sent.isFinished());
        QCOMPARE(messages.snackBars(), (QStringList{"Iniciando Envio da Mensagem", text}));
        QCOMPARE(messages.snackBarColours().last(), colour);

        const Json sentBody = m_backend->requestsTo(ScriptedBackend::kWebhook).first().json();
        // CODCLI comes from the card, CODEMPRESA 4 and CODFUNC 1 from the collector state, and the
        // instance name carries the route "nordeste".
        QCOMPARE(sentBody.value("CODCLI", 0), 123);
        QCOMPARE(sentBody.value("CODEMPRESA", 0), 4);
        QCOMPARE(sentBody.value("CODFUNC", 0), 1);
        QCOMPARE(sentBody.value("NUMERO", ""), "5585999990000");
        QCOMPARE(sentBody.value("INSTANCENAME", ""), "cobranca-nordeste");
        // The list is not reloaded.
        QCOMPARE(m_backend->count(ScriptedBackend::kDebtors), 1);
    }

    void navigationCarriesTheCustomer()
    {
        TestRouter router;
        Model model;
        model.rebuild();
        QTRY_VERIFY(model.answered());
        // The end date is set so its value can be checked in the titles route.
        model.editField(Model::EndDateField, QStringLiteral("31/12/2026"));

        model.openTitles(0);
        RouteEntry entry = router.router().current();
        QCOMPARE(entry.name, QStringLiteral("ListaTitulosDebSUPA"));
        const QVariantMap query = entry.queryParameters;
        QCOMPARE(query.value("codcli").toString(), QStringLiteral("123"));
        // The empty name and phone travel as "0", as on the card.
        QCOMPARE(query.value("cliente").toString(), QStringLiteral("0"));
        QCOMPARE(query.value("cnpjcliente").toString(), QStringLiteral("12.345.678/0001-90"));
        QCOMPARE(query.value("telcob").toString(), QStringLiteral("0"));
        QCOMPARE(query.value("telcobformatado").toString(), QStringLiteral("5585999990000"));
        // The start date field is still empty here, so it travels empty.
        QCOMPARE(query.value("datainicio").toString(), QString());
        QCOMPARE(query.value("datafim").toString(), QStringLiteral("31/12/2026"));

        model.openScore(0);
        entry = router.router().current();
        QCOMPARE(entry.name, QStringLiteral("estabelecimentos"));
        QCOMPARE(entry.queryParameters.value("cliente").toString(), QStringLiteral("0"));
        // Clears the end-date debounce started above, so nothing stays pending in the shared
        // Debouncer when the test ends.
        Debouncer::instance().cancel(Model::debounceKey(Model::EndDateField));
    }

private:
    std::unique_ptr<ScriptedBackend> m_backend;
};

// QTEST_MAIN creates the application object whose event loop the server, timers and QTRY waits
// need.
QTEST_MAIN(TestListaClientes)
#include "tst_listaclientesmodel.moc"
