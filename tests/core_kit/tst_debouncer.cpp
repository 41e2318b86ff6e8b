/*
 * Exercises vexo::debounce and the Debouncer singleton. Each call under a key restarts that key's
 * timer and replaces its action, so only the last action runs, once, after the delay. A context
 * object ties an action's life to its own, a null context never drops it, and cancel or a fired
 * action clears the key's pending state.
 */
#include "kit/debouncer.h"

#include <QTest>

#include <memory>

class TestDebouncer : public QObject
{
    Q_OBJECT

private slots:
    void restartsAndRunsTheLatestActionOnce();
    void keysAreIndependent();
    void destroyedContextDropsTheAction();
    void actionWithoutContextAlwaysRuns();
    void cancelDropsTheAction();
};

void TestDebouncer::restartsAndRunsTheLatestActionOnce()
{
    QObject page;
    QStringList ran;
    for (const QString &text : QStringList{"a", "ab", "abc"}) {
        // Three calls 20 ms apart all fall within the 300 ms delay, so only "abc" may run.
        vexo::debounce("restart", 300, &page, [&ran, text] { ran << text; });
        QTest::qWait(20);
    }
    QVERIFY(ran.isEmpty()); // each call restarted the timer
    QTRY_COMPARE(ran, QStringList{"abc"});
    // Waiting past another full delay shows the action does not repeat.
    QTest::qWait(350);
    QCOMPARE(ran, QStringList{"abc"});
    QVERIFY(!vexo::Debouncer::instance().isPending("restart"));
}

void TestDebouncer::keysAreIndependent()
{
    QObject page;
    QStringList ran;
    vexo::debounce("slow", 1000, &page, [&ran] { ran << "slow"; });
    vexo::debounce("fast", 10, &page, [&ran] { ran << "fast"; });
    QTRY_COMPARE(ran, QStringList{"fast"});
    QTRY_COMPARE(ran, (QStringList{"fast", "slow"}));
}

void TestDebouncer::destroyedContextDropsTheAction()
{
    auto page = std::make_unique<QObject>();
    bool ran = false;
    vexo::debounce("gone", 10, page.get(), [&ran] { ran = true; });
    page.reset();
    // Destroying the context clears the pending entry, so the action never fires.
    QTRY_VERIFY(!vexo::Debouncer::instance().isPending("gone"));
    QVERIFY(!ran);
}

void TestDebouncer::actionWithoutContextAlwaysRuns()
{
    bool ran = false;
    vexo::debounce("no context", 10, nullptr, [&ran] { ran = true; });
    QTRY_VERIFY(ran);
}

void TestDebouncer::cancelDropsTheAction()
{
    bool ran = false;
    vexo::debounce("cancelled", 10, nullptr, [&ran] { ran = true; });
    vexo::Debouncer::instance().cancel("cancelled");
    QVERIFY(!vexo::Debouncer::instance().isPending("cancelled"));
    QTest::qWait(50);
    QVERIFY(!ran);
}

QTEST_GUILESS_MAIN(TestDebouncer)
#include "tst_debouncer.moc"
