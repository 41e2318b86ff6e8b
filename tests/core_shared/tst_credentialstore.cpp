// Runs against the real Secret Service of the test session (scripts/with-keyring); without
// one, it checks the in-memory fallback instead.
#include "app/credentialstore.h"

#include <QSignalSpy>
#include <QTest>

using vexo::CredentialStore;

// Each slot drives the shared CredentialStore singleton; readNow and run turn its callback-based
// calls into blocking ones by spinning the event loop until the callback sets a flag.
class TestCredentialStore : public QObject
{
    Q_OBJECT

    CredentialStore::ReadResult readNow(const QString &key)
    {
        CredentialStore::ReadResult result;
        bool done = false;
        CredentialStore::instance().read(key, this, [&](const CredentialStore::ReadResult &r) {
            result = r;
            done = true;
        });
        // QTRY_VERIFY_WITH_TIMEOUT returns from the function it is in, so it is wrapped in a void
        // lambda to compile inside a function that returns a value; on a 10 s timeout the test is
        // marked failed and the default result is returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 10000); }();
        return result;
    }

    CredentialStore::Status run(std::function<void(CredentialStore::WriteCallback)> op)
    {
        // Starts at OtherError so that a callback that never arrives cannot look like success.
        CredentialStore::Status status = CredentialStore::Status::OtherError;
        bool done = false;
        op([&](CredentialStore::Status s) {
            status = s;
            done = true;
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 10000); }();
        return status;
    }

private slots:
    void writeReadRemove()
    {
        auto &store = CredentialStore::instance();
        const QString key = QStringLiteral("vexo_test_entry");
        // The value has a non-ASCII character, so the round trip also checks that the text's
        // encoding survives the store.
        QCOMPARE(run([&](auto cb) { store.write(key, QStringLiteral("s3cret ç"), this, cb); }),
                 CredentialStore::Status::Ok);
        const auto r = readNow(key);
        QCOMPARE(r.status, CredentialStore::Status::Ok);
        QCOMPARE(r.value, QStringLiteral("s3cret ç"));
        QCOMPARE(run([&](auto cb) { store.remove(key, this, cb); }), CredentialStore::Status::Ok);
        // After removal a read must report NotFound, not Ok with an empty value.
        QCOMPARE(readNow(key).status, CredentialStore::Status::NotFound);
    }

    void callbackDroppedWhenContextDies()
    {
        bool called = false;
        auto *context = new QObject;
        CredentialStore::instance().read(QStringLiteral("vexo_test_missing"), context,
                                         [&](const CredentialStore::ReadResult &) { called = true; });
        // The context is destroyed before the asynchronous answer can arrive; the 200 ms wait
        // gives a late answer time to be delivered, and the callback must not run once its context
        // is gone.
        delete context;
        QTest::qWait(200);
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "tst_credentialstore.moc"
