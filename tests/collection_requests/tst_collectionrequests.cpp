// How many requests the debtor list and the titles screen send, counted at the backend:
// one list request on opening and none on a plain rebuild, one per pause while a name is
// typed, one template query plus one titles request when the titles screen opens, and one
// list request per change of the backend's lists however often the screen was reopened.
// Also, against the seed's two templates per company: the template editor keeps to the one
// the titles screen sends, not the automation's, across saves.

#include "../core_supabase/backendfixture.h"

#include "app/appstate.h"
#include "auth/authstate.h"
#include "auth/supabaseauthmanager.h"
#include "backend/supabase/realtimechannel.h"
#include "backend/supabase/supaflow.h"
#include "backend/supabase/tables.h"
#include "kit/debouncer.h"
#include "pages/configmensagem/configmensagemmodel.h"
#include "pages/lista_clientes_deb_s_u_p_a/listaclientesdebsupamodel.h"
#include "pages/lista_titulos_deb_s_u_p_a/listatitulosdebsupamodel.h"

#include <QStandardPaths>
#include <QUuid>
#include <QtTest>

using namespace vexo;
using DebtorList = ListaClientesDebSUPAModel;
using TitlesScreen = ListaTitulosDebSUPAModel;

namespace {

const QString kDemoEmail = QStringLiteral("demo@vexovivor.com.br");
// The demo account is representative 1 of company 1 (route "nordeste") in the seed data.
constexpr qint64 kDemoCompany = 1;
constexpr qint64 kDemoRepresentative = 1;

const QString kListRequest = QStringLiteral("POST /rest/v1/rpc/buscardados");
const QString kTemplateQuery = QStringLiteral("GET /rest/v1/modelomensagem");

// Settles what a screen sent before its requests are counted: answers in flight, the
// follow-ups they trigger.
constexpr int kSettleMs = 500;

} // namespace

class TestCollectionRequests : public QObject
{
    Q_OBJECT

private:
    // The counts since the last call ("METHOD /path" -> n), and a fresh start.
    Json takeCounts() const
    {
        const auto reply = m_backend.serviceRequest("DELETE", QStringLiteral("/__admin/requests"));
        return reply.status == 200 ? Json::parse(reply.body.toStdString(), nullptr, false) : Json();
    }
    // The count of one key so far, without resetting.
    int countOf(const QString &key) const
    {
        const auto reply = m_backend.serviceRequest("GET", QStringLiteral("/__admin/requests"));
        return Json::parse(reply.body.toStdString(), nullptr, false).value(key.toStdString(), 0);
    }
    static int countIn(const Json &counts, const QString &key) { return counts.value(key.toStdString(), 0); }

    static bool changeChannelJoined()
    {
        const auto channels = SupaFlow::instance().realtime().channels();
        return !channels.isEmpty() && channels.last()->state() == RealtimeChannel::State::Joined;
    }
    // A change of the demo company's lists, made by another party (the backend's refresh).
    bool changeListRow() const
    {
        const Json row = {{"codempresa", kDemoCompany},
                          {"caminhoapi", "teste-" + QUuid::createUuid().toString(QUuid::Id128).toStdString()},
                          {"rotaapi", "nordeste"}};
        return m_backend.serviceRequest("POST", QStringLiteral("/rest/v1/listasconsultaapi"),
                                        QByteArray::fromStdString(row.dump()), {{"Prefer", "return=minimal"}})
                   .status == 201;
    }

    BackendFixture m_backend;
    Json m_demoRowBefore;

private slots:
    void initTestCase()
    {
        m_backend = BackendFixture::fromEnvironment();
        if (m_backend.baseUrl.isEmpty())
            QSKIP("VEXO_BACKEND_BASE_URL is not set: run through ./scripts/test, which starts the local backend");
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(awaitFuture(SupaFlow::instance().initialize(m_backend.baseUrl, m_backend.anonKey)));
        AuthState::instance().start();
        const QString password = qEnvironmentVariable("VEXO_DEMO_PASSWORD", QStringLiteral("cobranca-demo"));
        QString error;
        const auto user = awaitValue(authManager().signInWithEmail(this, kDemoEmail, password), &error);
        QVERIFY2(user && *user && (*user)->loggedIn(), qPrintable(error));
        const QString uid = *(*user)->uid();

        // What onboarding does: choose the company and the ERP user. Put back at the end.
        const auto byId = [uid](PostgrestFilter f) { return f.eq(QStringLiteral("id"), uid.toStdString()); };
        const auto before = awaitValue(UsuariosTable().queryRows(byId), &error);
        QVERIFY2(before && before->size() == 1, qPrintable(error));
        const auto empresa = before->first().getField<qint64>("empresa");
        m_demoRowBefore = {{"empresa", empresa ? Json(*empresa) : Json()},
                           {"codusur", before->first().getField<qint64>("codusur").value_or(0)}};
        const auto joined = awaitValue(
            UsuariosTable().update({{"empresa", kDemoCompany}, {"codusur", kDemoRepresentative}}, byId, true), &error);
        QVERIFY2(joined && joined->size() == 1, qPrintable(error));

        AppState &state = AppState::instance();
        state.setEmpresa(kDemoCompany);
        state.setCodusur(kDemoRepresentative);
        state.setROTAAPI(QStringLiteral("nordeste"));
    }

    void cleanupTestCase()
    {
        if (!currentUserUid().isEmpty()) {
            const QString uid = currentUserUid();
            awaitFuture(UsuariosTable().update(m_demoRowBefore, [uid](PostgrestFilter f) {
                return f.eq(QStringLiteral("id"), uid.toStdString());
            }));
            awaitFuture(authManager().signOut());
        }
    }

    void init()
    {
        QVERIFY(takeCounts().is_object());
    }

    void debtorListOpensWithOneRequestAndRebuildsWithNone()
    {
        DebtorList list;
        list.start();
        QTRY_VERIFY(list.answered());
        QVERIFY2(!list.customers().isEmpty(), "the demo company should have debtors");
        QTest::qWait(kSettleMs);
        QCOMPARE(countIn(takeCounts(), kListRequest), 1);

        list.rebuild();
        list.rebuild();
        QTest::qWait(kSettleMs);
        QCOMPARE(countIn(takeCounts(), kListRequest), 0);
    }

    void typingANameSendsOneRequestPerPause()
    {
        DebtorList list;
        list.start();
        QTRY_VERIFY(list.answered());
        QTest::qWait(kSettleMs);
        takeCounts();

        const int quietMs = DebtorList::debounceDelayMs(DebtorList::NameField);
        const QString key = DebtorList::debounceKey(DebtorList::NameField);
        int pauses = 0;
        for (const QStringList &burst : {QStringList{"m", "me", "mer"}, QStringList{"merc", "merca"}}) {
            for (const QString &typed : burst) {
                list.editField(DebtorList::NameField, typed);
                QTest::qWait(quietMs / 3);
            }
            QCOMPARE(countOf(kListRequest), pauses);
            ++pauses;
            QTRY_VERIFY(!Debouncer::instance().isPending(key));
            QTRY_COMPARE(countOf(kListRequest), pauses);
        }
        QTest::qWait(kSettleMs);
        QCOMPARE(countIn(takeCounts(), kListRequest), 2);
    }

    void listChangeRefreshesOnceAfterReopenings()
    {
        // Open and close the screen a few times (each closing destroys its model), then
        // keep one open: a change must bring exactly one list request, from that screen.
        for (int opening = 0; opening < 3; ++opening) {
            DebtorList closed;
            closed.start();
            QTRY_VERIFY(closed.answered());
            QTRY_VERIFY(changeChannelJoined());
        }
        DebtorList list;
        list.start();
        QTRY_VERIFY(list.answered());
        QTRY_VERIFY(changeChannelJoined());
        QTest::qWait(kSettleMs); // the server confirms the database subscription shortly after the join
        takeCounts();

        QVERIFY(changeListRow());
        QTRY_COMPARE(countOf(kListRequest), 1);
        QTRY_VERIFY(list.apiRequestCompleted());
        QTest::qWait(kSettleMs);
        QCOMPARE(countIn(takeCounts(), kListRequest), 1);
    }

    void templateEditorKeepsToTheTemplateTheTitlesScreenSends()
    {
        const QString templates = QStringLiteral("/rest/v1/modelomensagem?select=id,modelo,n8n&codempresa=eq.%1&n8n=eq.false")
                                      .arg(kDemoCompany);
        const Json sent = Json::parse(m_backend.serviceRequest("GET", templates).body.toStdString(), nullptr, false);
        QVERIFY2(sent.is_array() && sent.size() == 1, "the seed keeps one app template per company");
        const std::string original = sent[0].value("modelo", "");

        // Saving rewrites the row, which moves it behind the automation's template in the
        // table's natural order; the editor must still open the app's template afterwards.
        const QString edited = QStringLiteral("Olá [cliente], editado em teste");
        {
            ConfigmensagemModel editor;
            QVERIFY(awaitFuture(editor.load()));
            QCOMPARE(editor.templateText().toStdString(), original);
            editor.setTemplateText(edited);
            QVERIFY(awaitFuture(editor.save()));
        }
        ConfigmensagemModel reopened;
        QVERIFY(awaitFuture(reopened.load()));
        QCOMPARE(reopened.templateText(), edited);

        reopened.setTemplateText(QString::fromStdString(original));
        QVERIFY(awaitFuture(reopened.save()));
    }

    void titlesScreenOpensWithOneTemplateQueryAndOneTitlesRequest()
    {
        DebtorList list;
        list.rebuild();
        QTRY_VERIFY(list.answered());
        QVERIFY(!list.customers().isEmpty());
        const QVariant customer = list.customers().first().toMap().value(QStringLiteral("codcli"));
        QTest::qWait(kSettleMs);
        takeCounts();

        TitlesScreen titles;
        titles.setCodcli(customer);
        const QFuture<void> opened = titles.rebuild();
        QVERIFY(awaitFuture(opened));
        QVERIFY(titles.templateAnswered());
        QVERIFY2(!titles.titles().isEmpty(), "a debtor should have open titles");
        QTest::qWait(kSettleMs);
        // Every REST request counted: these two and nothing else.
        const Json counts = takeCounts();
        Json restRequests = Json::object();
        for (const auto &[key, value] : counts.items()) {
            if (key.find(" /rest/v1/") != std::string::npos)
                restRequests[key] = value;
        }
        const Json expected = {{kTemplateQuery.toStdString(), 1}, {kListRequest.toStdString(), 1}}; // sorted keys
        QCOMPARE(QString::fromStdString(restRequests.dump()), QString::fromStdString(expected.dump()));
    }
};

QTEST_MAIN(TestCollectionRequests)
#include "tst_collectionrequests.moc"
