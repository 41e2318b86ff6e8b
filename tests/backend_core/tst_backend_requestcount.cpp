// The request counts of /__admin/requests: what is counted under which key, the reset,
// and who may read them.

#include "backendprobe.h"

#include <QTest>

class TstBackendRequestCount : public QObject
{
    Q_OBJECT

private:
    BackendProbe probe;

    // The counts of what this test sends, leaving out the server's own refresh worker
    // (gateway requests) that may still be busy with an earlier suite's refresh.
    static vexo::Json ownRequests(const vexo::Json &counts)
    {
        vexo::Json own = vexo::Json::object();
        for (const auto &[key, value] : counts.items()) {
            if (key.find(" /gateway/") == std::string::npos)
                own[key] = value;
        }
        return own;
    }

private slots:
    void initTestCase()
    {
        if (!probe.missingSettings().isEmpty())
            QFAIL(qPrintable(probe.missingSettings()));
    }

    // Counted per method and decoded path, without the query, so a REST call counts under
    // its table or function; the admin and health routes are not counted themselves.
    void countsPerMethodAndPath()
    {
        QVERIFY(probe.takeRequestCounts().is_object());
        probe.request("GET", QStringLiteral("/rest/v1/fixture_notes?select=id&title=eq.a"));
        probe.request("GET", QStringLiteral("/rest/v1/fixture_notes?select=title"));
        probe.request("POST", QStringLiteral("/rest/v1/rpc/fixture_add"), R"({"a": 1})");
        probe.request("GET", QStringLiteral("/rest/v1/rpc/fixture_add?a=2"));
        probe.request("GET", QStringLiteral("/rest/v1/no_such_table"));
        probe.request("GET", QStringLiteral("/health"));
        probe.request("GET", QStringLiteral("/__admin/faults"), {}, {}, probe.serviceKey());

        const vexo::Json expected = {{"GET /rest/v1/fixture_notes", 2},
                                     {"GET /rest/v1/no_such_table", 1},
                                     {"GET /rest/v1/rpc/fixture_add", 1},
                                     {"POST /rest/v1/rpc/fixture_add", 1}};
        QCOMPARE_JSON(ownRequests(probe.takeRequestCounts()), expected);
        QCOMPARE_JSON(ownRequests(probe.takeRequestCounts()), vexo::Json::object());
    }

    void readingCountsNeedsTheServiceKey_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("read") << QByteArray("GET");
        QTest::newRow("take") << QByteArray("DELETE");
    }
    void readingCountsNeedsTheServiceKey()
    {
        QFETCH(QByteArray, method);
        QCOMPARE(probe.request(method, QStringLiteral("/__admin/requests"), {}, {}, probe.anonKey()).status, 403);
        QCOMPARE(probe.request(method, QStringLiteral("/__admin/requests")).status, 403);
    }
};

QTEST_MAIN(TstBackendRequestCount)
#include "tst_backend_requestcount.moc"
