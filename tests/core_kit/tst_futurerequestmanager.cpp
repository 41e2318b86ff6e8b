/*
 * Tests FutureRequestManager<int>, which caches one QFuture per key so that askers of the same key
 * share a single run of the request. Requests hands out request callables backed by QPromise
 * objects it keeps. The test can then count how many times a request actually ran and finish each
 * future by index when it chooses. The cases cover sharing, the default key, bypassing the cache,
 * eviction past ten keys and clearing.
 */
#include "kit/futurerequestmanager.h"

#include <QPromise>
#include <QTest>

#include <memory>
#include <vector>

using Manager = vexo::FutureRequestManager<int>;

// Hands out futures whose results the test sets, and counts how often a request ran.
class Requests
{
public:
    // Each returned callable starts a promise only when invoked, so count reflects runs made by
    // the manager, not calls to next.
    Manager::Request next()
    {
        return [this] {
            // The shared_ptr keeps the promise alive after the lambda returns, so finish can
            // complete it later.
            auto promise = std::make_shared<QPromise<int>>();
            promise->start();
            m_promises.push_back(promise);
            return promise->future();
        };
    }
    int count() const { return static_cast<int>(m_promises.size()); }
    void finish(int index, int value)
    {
        // index is the order in which requests ran, counting from 0.
        m_promises[static_cast<std::size_t>(index)]->addResult(value);
        m_promises[static_cast<std::size_t>(index)]->finish();
    }

private:
    std::vector<std::shared_ptr<QPromise<int>>> m_promises;
};

class TestFutureRequestManager : public QObject
{
    Q_OBJECT

private slots:
    void askersOfOneKeyShareOneRequest();
    void emptyKeyIsTheDefaultKey();
    void bypassRunsAgainAndReplaces();
    void eleventhKeyEvictsTheOldest();
    void clearing();
};

void TestFutureRequestManager::askersOfOneKeyShareOneRequest()
{
    Manager manager;
    Requests requests;
    QFuture<int> first = manager.performRequest(requests.next(), "list");
    // The second asker of "list" gets the pending future instead of starting another request.
    QFuture<int> second = manager.performRequest(requests.next(), "list");
    QCOMPARE(requests.count(), 1);
    QVERIFY(!second.isFinished());
    requests.finish(0, 42);
    QVERIFY(first.isFinished() && second.isFinished());
    QCOMPARE(second.result(), 42);
    // A finished request is still served from the cache.
    QCOMPARE(manager.performRequest(requests.next(), "list").result(), 42);
    QCOMPARE(requests.count(), 1);
}

void TestFutureRequestManager::emptyKeyIsTheDefaultKey()
{
    Manager manager;
    Requests requests;
    manager.performRequest(requests.next());
    // No key, a null QString and defaultKey all name the same entry.
    manager.performRequest(requests.next(), QString());
    manager.performRequest(requests.next(), Manager::defaultKey());
    QCOMPARE(requests.count(), 1);
    manager.clearRequest();
    manager.performRequest(requests.next(), Manager::defaultKey());
    QCOMPARE(requests.count(), 2);
}

void TestFutureRequestManager::bypassRunsAgainAndReplaces()
{
    Manager manager;
    Requests requests;
    manager.performRequest(requests.next(), "k");
    // Passing true skips the cache, runs the request again and replaces the entry, so later askers
    // get 2, not the first request's 1.
    QFuture<int> fresh = manager.performRequest(requests.next(), "k", true);
    QCOMPARE(requests.count(), 2);
    requests.finish(0, 1);
    requests.finish(1, 2);
    QCOMPARE(fresh.result(), 2);
    QCOMPARE(manager.performRequest(requests.next(), "k").result(), 2);
    QCOMPARE(requests.count(), 2);
}

void TestFutureRequestManager::eleventhKeyEvictsTheOldest()
{
    Manager manager;
    Requests requests;
    for (int i = 1; i <= 10; ++i)
        manager.performRequest(requests.next(), QString::number(i));
    // Re-asking a stored key at full capacity evicts nothing.
    manager.performRequest(requests.next(), "1");
    QCOMPARE(requests.count(), 10);

    // An eleventh key exceeds the capacity of ten, so the oldest stored key, "1", is dropped;
    // asking for "1" again earlier did not count as a newer use.
    manager.performRequest(requests.next(), "11");
    QCOMPARE(requests.count(), 11);
    manager.performRequest(requests.next(), "2");
    QCOMPARE(requests.count(), 11); // still cached
    manager.performRequest(requests.next(), "1");
    QCOMPARE(requests.count(), 12); // was evicted, so it ran again
}

void TestFutureRequestManager::clearing()
{
    Manager manager;
    Requests requests;
    manager.performRequest(requests.next(), "a");
    manager.performRequest(requests.next(), "b");
    // clearRequest removes only that key, so "b" stays cached.
    manager.clearRequest("a");
    manager.performRequest(requests.next(), "a");
    manager.performRequest(requests.next(), "b");
    QCOMPARE(requests.count(), 3);
    // clear empties every key, so even "b" runs again.
    manager.clear();
    manager.performRequest(requests.next(), "b");
    QCOMPARE(requests.count(), 4);
}

QTEST_GUILESS_MAIN(TestFutureRequestManager)
#include "tst_futurerequestmanager.moc"
