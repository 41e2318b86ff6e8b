// The template editor (what the field starts with, edits kept across rebuilds, update or
// create on save) and the WhatsApp instance screen (what it shows and what it remembers).

#include "collectionfixture.h"

#include "app/appstate.h"
#include "pages/configmensagem/configmensagemmodel.h"
#include "pages/instancia_wpp/instanciawppmodel.h"

#include <QtTest>

using namespace vexo;
using namespace vexo::test;

// Each test gets a fresh ScriptedBackend from init. cleanup then fails the test if that backend
// recorded any request that no scripted answer covered.
class TestTemplateAndInstance : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_backend = std::make_unique<ScriptedBackend>();
        // prepareCollector runs on every new backend before any model is built in the test.
        prepareCollector(*m_backend);
    }
    void cleanup()
    {
        // The list of unexpected requests, joined with commas, becomes the failure message. It is
        // checked before the reset, while the backend still exists.
        QVERIFY2(m_backend->unexpected().isEmpty(), qPrintable(m_backend->unexpected().join(", ")));
        m_backend.reset();
    }

    void editorStartsWith_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("text");
        // The rows cover a filled template, an empty one (the editor is expected to start at "."),
        // a null one and no row at all (both expected to start empty).
        QTest::newRow("template") << QByteArray(R"([{"id":7,"modelo":"Olá [cliente]"}])") << "Olá [cliente]";
        QTest::newRow("empty template") << QByteArray(R"([{"id":7,"modelo":""}])") << ".";
        QTest::newRow("null template") << QByteArray(R"([{"id":7,"modelo":null}])") << "";
        QTest::newRow("no row") << QByteArray("[]") << "";
    }
    void editorStartsWith()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, text);
        // The answer is scripted before the model exists, so the request made by load() already
        // finds it.
        m_backend->answer(ScriptedBackend::kTemplate, 200, rows);
        ConfigmensagemModel model;
        QFuture<void> loaded = model.load();
        // QTRY_VERIFY keeps processing events until the future finishes or the macro's timeout
        // runs out.
        QTRY_VERIFY(loaded.isFinished());
        QVERIFY(model.loaded());
        QCOMPARE(model.templateText(), text);
        // The first recorded request is the template read. It must be filtered to company 4.
        QVERIFY(m_backend->requests().first().query.contains("codempresa=eq.4"));
    }

    void editsSurviveRebuildsAndSaveUpdatesTheRow()
    {
        m_backend->answer(ScriptedBackend::kTemplate, 200, R"([{"id":7,"modelo":""}])");
        TestRouter router;
        // The configmensagem screen is pushed so the test can later see whether a save pops it.
        router.router().pushNamed(QStringLiteral("configmensagem"));
        ConfigmensagemModel model;
        QFuture<void> loaded = model.load();
        QTRY_VERIFY(loaded.isFinished());
        model.setTemplateText(QStringLiteral("Novo [cliente]"));
        // The second load() stands in for a rebuild. The text typed in the editor must win over
        // the empty "modelo" that the backend returns again.
        loaded = model.load(); // an application-state change rebuilds the screen
        QTRY_VERIFY(loaded.isFinished());
        QCOMPARE(model.templateText(), QStringLiteral("Novo [cliente]"));

        QSignalSpy saved(&model, &ConfigmensagemModel::saved);
        QFuture<void> done = model.save();
        QTRY_VERIFY(done.isFinished());
        // The newest request is the save. Because a row with id 7 was loaded, it must be a PATCH
        // filtered by both company and row id.
        const RecordedRequest update = m_backend->requests().last();
        QCOMPARE(update.method, QStringLiteral("Patch"));
        QVERIFY(update.query.contains("codempresa=eq.4"));
        QVERIFY(update.query.contains("id=eq.7"));
        QCOMPARE(update.json().value("modelo", ""), "Novo [cliente]");
        QCOMPARE(saved.size(), 1);
        // A depth of 1 after a successful save means the pushed screen was popped.
        QCOMPARE(router.router().depth(), 1); // left the screen
    }

    void aFailedSaveStaysOnTheScreen()
    {
        m_backend->answer(ScriptedBackend::kTemplate, 200, R"([{"id":7,"modelo":"x"}])");
        ConfigmensagemModel model;
        QFuture<void> loaded = model.load();
        QTRY_VERIFY(loaded.isFinished());
        // The 500 answer is scripted after the load, so only the save meets it.
        m_backend->answer(ScriptedBackend::kTemplate, 500, R"({"message":"down"})");
        QSignalSpy saved(&model, &ConfigmensagemModel::saved);
        QFuture<void> done = model.save();
        QTRY_VERIFY(done.isFinished());
        QCOMPARE(saved.size(), 0);
        // After a failed save, no saved signal is sent and the loaded text is left as it was.
        QCOMPARE(model.templateText(), QStringLiteral("x"));
    }

    void aCompanyWithoutRowGetsOneOnSave()
    {
        // With no row for the company, the save must create one instead of updating.
        m_backend->answer(ScriptedBackend::kTemplate, 200, "[]");
        ConfigmensagemModel model;
        QFuture<void> loaded = model.load();
        QTRY_VERIFY(loaded.isFinished());
        model.setTemplateText(QStringLiteral("Olá [cliente]"));
        // A 201 answer with an empty body is enough for the insert to count as saved.
        m_backend->answer(ScriptedBackend::kTemplate, 201, "");
        QSignalSpy saved(&model, &ConfigmensagemModel::saved);
        QFuture<void> done = model.save();
        QTRY_VERIFY(done.isFinished());
        const RecordedRequest insert = m_backend->requests().last();
        QCOMPARE(insert.method, QStringLiteral("Post"));
        const Json row = insert.json();
        // The defaults given to value() are chosen to differ from the expected values, so a field
        // missing from the body fails the check. For example, "n8n" defaults to true but must be
        // false.
        QCOMPARE(row.value("codempresa", 0), 4);
        QCOMPARE(row.value("modelo", ""), "Olá [cliente]");
        QCOMPARE(row.value("n8n", true), false);
        QCOMPARE(saved.size(), 1);
    }

    void instanceScreen_data()
    {
        QTest::addColumn<QByteArray>("rows");
        // "remembered" is AppState's instanciawpp after start(). The rows without a usable name
        // expect the "anterior" value that was seeded before start.
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QStringList>("shown"); // picture, profile, instance, key
        QTest::newRow("complete row")
            << QByteArray(R"([{"instance_name":"cobranca-4","api_whatsapp":{"profilePictureUrl":"https://x/p.png",)"
                          R"("profileName":"Cobrança","instanceName":"cobranca-4","apikey":"K-123"}}])")
            << "cobranca-4" << QStringList{"https://x/p.png", "Cobrança", "cobranca-4", "K-123"};
        // When there is no data, each display field shows "." except the key field, which stays
        // empty.
        QTest::newRow("no row") << QByteArray("[]") << "anterior" << QStringList{".", ".", ".", ""};
        QTest::newRow("null name, no key")
            << QByteArray(R"([{"instance_name":null,"api_whatsapp":{"profileName":""}}])") << "anterior"
            << QStringList{".", ".", ".", ""};
    }
    void instanceScreen()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, remembered);
        QFETCH(QStringList, shown);
        // Seeding a previous value lets the test tell whether start() overwrote it.
        AppState::instance().setInstanciawpp(QStringLiteral("anterior"));
        m_backend->answer(ScriptedBackend::kChatbot, 200, rows);
        InstanciaWppModel model;
        QVERIFY(model.ativo());
        QFuture<void> started = model.start();
        QTRY_VERIFY(started.isFinished());
        QVERIFY(model.loaded());
        QCOMPARE(AppState::instance().instanciawpp(), remembered);
        QCOMPARE((QStringList{model.profilePictureUrl(), model.profileName(), model.instanceName(), model.keyText()}),
                 shown);
        const QList<RecordedRequest> queries = m_backend->requestsTo(ScriptedBackend::kChatbot);
        // start() reads the chatbot endpoint twice: the filtered rows first, then a single row for
        // the display.
        QCOMPARE(queries.size(), 2); // the rows, then the display's single row
        QVERIFY(queries.first().query.contains("tipo_integracao=eq.dovozadaridi"));
        QVERIFY(queries.last().query.contains("limit=1"));

        // The key field is filled once; edits stay and nothing is written.
        model.setKeyText(QStringLiteral("editada"));
        QFuture<void> rebuilt = model.rebuild();
        QTRY_VERIFY(rebuilt.isFinished());
        QCOMPARE(model.keyText(), QStringLiteral("editada"));
        // Every recorded request being a GET shows that neither start nor rebuild wrote anything.
        for (const RecordedRequest &request : m_backend->requests())
            QCOMPARE(request.method, QStringLiteral("Get"));
    }

private:
    // This backend is rebuilt in init and released in cleanup, so scripted answers and recorded
    // requests never carry over between tests.
    std::unique_ptr<ScriptedBackend> m_backend;
};

QTEST_MAIN(TestTemplateAndInstance)
#include "tst_templateandinstance.moc"
