// Tables against the local backend, as a signed-in user of company 4: ordering and filters
// (values with separators and accents reach the server as typed), single-row reads, and
// updates with and without returned rows.

#include "backendfixture.h"

#include "auth/authstate.h"
#include "backend/supabase/supaflow.h"
#include "backend/supabase/tables.h"

#include <QUuid>
#include <QtTest>

using namespace vexo;

namespace {
// Company the signed-up test user joins; querySingleRow expects this user's view row to carry this
// id.
constexpr qint64 kCompany = 4;
using MissingTable = SupabaseTable<DeclaredRow<"tabela_que_nao_existe">>;

// Builds a filter for the row whose id equals uid. The lambda captures uid by value, so the
// returned function stays valid after the caller's string is gone.
PostgrestQueryFn byId(const QString &uid)
{
    return [uid](PostgrestFilter f) { return f.eq(QStringLiteral("id"), uid.toStdString()); };
}
} // namespace

class TestSupabaseTables : public QObject
{
    Q_OBJECT

private:
    // Id of the user signed up in initTestCase; every write below filters on it, so only that
    // user's usuarios row changes.
    QString m_uid;
    BackendFixture m_backend;

private slots:
    void initTestCase()
    {
        m_backend = BackendFixture::fromEnvironment();
        if (m_backend.baseUrl.isEmpty())
            QSKIP("VEXO_BACKEND_BASE_URL is not set: run through ./scripts/test, which starts the local backend");
        // limit=0 probes the REST route without reading any rows; a backend without that route
        // skips the whole case instead of failing it.
        if (!m_backend.serves("GET", QStringLiteral("/rest/v1/empresa?limit=0")))
            QSKIP("the running local backend has no REST service yet");
        // Installed before initialize so that querySingleRow can inspect the log lines written
        // later.
        LogCapture::install();
        QVERIFY(awaitFuture(SupaFlow::instance().initialize(m_backend.baseUrl, m_backend.anonKey)));
        AuthState::instance().start();

        QString error;
        // Returns an empty uid and fills error on failure, which stops the case here.
        m_uid = BackendFixture::signUpMemberOf(kCompany, &error);
        QVERIFY2(!m_uid.isEmpty(), qPrintable(error));
    }

    void queryRowsKeepsTheServerOrder()
    {
        QString error;
        const auto rows = awaitValue(EmpresaTable().queryRows([](PostgrestFilter f) { return f.order(QStringLiteral("nome")); }), &error);
        QVERIFY2(rows, qPrintable(error));
        QList<qint64> seeded;
        for (const EmpresaRow &row : *rows) {
            // Rows other than the three seeded companies are dropped, so extra data in the table
            // does not change what is compared.
            if (row.id() == 1 || row.id() == 2 || row.id() == 4)
                seeded.append(row.id());
        }
        // ATACADO..., DISTRIBUIDORA..., NORDESTE...
        QCOMPARE(seeded, (QList<qint64>{2, 4, 1}));
    }

    void filterValuesReachTheServerAsTyped_data()
    {
        // Each value holds characters that URL query strings or the filter syntax treat specially;
        // the %20 row checks that the text is not decoded a second time.
        QTest::addColumn<QString>("value");
        QTest::newRow("comma and dot") << QStringLiteral("A12,3.4");
        QTest::newRow("plus and equals") << QStringLiteral("1+2=3");
        QTest::newRow("ampersand and hash") << QStringLiteral("x & y #z");
        QTest::newRow("accents and percent") << QStringLiteral("São João 100%20");
        QTest::newRow("quotes and parentheses") << QStringLiteral("\"a\" (b)");
    }

    void filterValuesReachTheServerAsTyped()
    {
        QFETCH(QString, value);
        QString error;
        // The third argument asks for the updated rows back, so the stored value can be compared
        // with the input.
        const auto updated = awaitValue(UsuariosTable().update({{"urlimgperfil", value.toStdString()}}, byId(m_uid), true), &error);
        QVERIFY2(updated, qPrintable(error));
        QCOMPARE(updated->size(), 1);
        QCOMPARE(*updated->first().getField<QString>("urlimgperfil"), value);

        // Filtering by the same value must find exactly this user, which shows the filter value
        // matched the stored text unchanged.
        const auto found = awaitValue(UsuariosTable().queryRows(
            [&](PostgrestFilter f) { return f.eq(QStringLiteral("urlimgperfil"), value.toStdString()); }), &error);
        QVERIFY2(found, qPrintable(error));
        QCOMPARE(found->size(), 1);
        QCOMPARE(*found->first().getField<QString>("id"), m_uid);
    }

    void updateWithoutReturnedRows()
    {
        QString error;
        // Without the flag the update returns an empty list, so the row is read back to confirm
        // that codusur became 77.
        const auto updated = awaitValue(UsuariosTable().update({{"codusur", 77}}, byId(m_uid)), &error);
        QVERIFY2(updated, qPrintable(error));
        QVERIFY(updated->isEmpty());
        const auto rows = awaitValue(UsuariosTable().queryRows(byId(m_uid)), &error);
        QVERIFY2(rows, qPrintable(error));
        QCOMPARE(rows->size(), 1);
        QCOMPARE(rows->first().getField<qint64>("codusur"), std::optional<qint64>(77));
    }

    void querySingleRow()
    {
        const auto own = awaitValue(ViewHostapiTable().querySingleRow(byId(m_uid)));
        QVERIFY(own);
        QCOMPARE(own->size(), 1);
        QCOMPARE(own->first().empresa(), kCompany);
        QCOMPARE(own->first().rota(), QStringLiteral("paulista"));

        // No row is not an error and writes nothing.
        const qsizetype linesBefore = LogCapture::lines().size();
        // A fresh random id matches no row. Only log lines after linesBefore are checked, so
        // earlier output does not count.
        const auto none = awaitValue(UsuariosTable().querySingleRow(byId(QUuid::createUuid().toString(QUuid::WithoutBraces))));
        QVERIFY(none);
        QVERIFY(none->isEmpty());
        for (const QString &line : LogCapture::lines().mid(linesBefore))
            QVERIFY2(!line.startsWith(QLatin1String("Error querying row")), qPrintable(line));

        // A failing query is reported on the diagnostic output and yields no row.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Error querying row: .+")));
        // The expected warning is declared before the call so it does not fail the test; the
        // failed query still yields an empty list, not an error.
        const auto failing = awaitValue(MissingTable().querySingleRow());
        QVERIFY(failing);
        QVERIFY(failing->isEmpty());
    }

    void queryRowsFailureReachesTheCaller()
    {
        // The future completes even though the query fails; result() then rethrows the
        // BackendError, which must be a REST error with a 4xx status.
        auto failing = MissingTable().queryRows();
        QVERIFY(awaitFuture(failing));
        try {
            failing.result();
            QFAIL("querying a missing table should fail");
        } catch (const BackendError &error) {
            QCOMPARE(error.kind(), BackendError::Kind::Rest);
            QVERIFY(error.httpStatus() >= 400 && error.httpStatus() < 500);
        }
    }

};

// No GUI is needed; the slots run in declaration order, with initTestCase first.
QTEST_GUILESS_MAIN(TestSupabaseTables)
#include "tst_supabasetables.moc"
