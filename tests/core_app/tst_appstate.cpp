// Runs against the test session's keyring (scripts/with-keyring) or, without one, the
// credential store's in-memory fallback; each test uses its own password entry.
#include "app/appstate.h"
#include "app/credentialstore.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vexo;

// Each test case gets its own preferences file and password entry through m_case, and cleanup
// removes the entry afterwards.
class TestAppState : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Incremented in init; it numbers the files and entries for the current case.
    int m_case = 0;
    AppState::Options m_options;

    // Replaces the whole preferences file. QVERIFY fails the current test if the file cannot be
    // opened.
    void writePreferences(const QByteArray &json)
    {
        QFile file(m_options.preferencesFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    // A missing file reads as an empty object; text that is not valid JSON makes Json::parse
    // throw.
    Json readPreferences()
    {
        QFile file(m_options.preferencesFile);
        if (!file.open(QIODevice::ReadOnly))
            return Json::object();
        return Json::parse(file.readAll().toStdString());
    }

    // Builds a state over the current files and waits until it has loaded.
    std::unique_ptr<AppState> loadState()
    {
        auto state = std::make_unique<AppState>(m_options);
        QSignalSpy loaded(state.get(), &AppState::persistedStateLoaded);
        state->initializePersistedState();
        // The QTRY_ macros end with a bare return on failure, so they are wrapped in a lambda,
        // which lets the function still return a value.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000); }();
        return state;
    }

    CredentialStore::ReadResult readPassword()
    {
        CredentialStore::ReadResult result;
        bool done = false;
        // The read completes through a callback, so the result is copied out and the test waits up
        // to 10 seconds for done.
        CredentialStore::instance().read(m_options.passwordKey, this,
                                         [&](const CredentialStore::ReadResult &r) {
                                             result = r;
                                             done = true;
                                         });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 10000); }();
        return result;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        // The key includes the process id and the case number, so concurrent runs and earlier
        // cases never use the same entry.
        ++m_case;
        m_options.preferencesFile = m_dir.filePath(QStringLiteral("prefs%1.json").arg(m_case));
        m_options.passwordKey = QStringLiteral("vexo_test_senha_%1_%2")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(m_case);
    }

    // Runs after every test, whether it passed or failed, and waits for the removal to complete.
    void cleanup()
    {
        bool done = false;
        CredentialStore::instance().remove(m_options.passwordKey, this,
                                           [&](CredentialStore::Status) { done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    }

    // Defaults with no preferences file: empresa 4, onboarding true, empty text fields, an invalid
    // date, and constantes with zero set to 0.
    void firstRunHasDefaults()
    {
        const auto state = loadState();
        QCOMPARE(state->empresa(), 4);
        QCOMPARE(state->onboarding(), true);
        QCOMPARE(state->biometria(), false);
        QCOMPARE(state->codusur(), 0);
        QCOMPARE(state->zero(), 0);
        QVERIFY(state->Nome().isEmpty() && state->senha().isEmpty() && state->ROTAAPI().isEmpty());
        QVERIFY(!state->ultimaatualizacao().isValid());
        QVERIFY(state->constantes().hasZero());
        QCOMPARE(state->constantes().zero(), 0);
    }

    // A stored value of the wrong JSON type is ignored rather than converted. For example, "12"
    // leaves codusur at 0, 7.5 leaves empresa at 4 and 0 leaves onboarding true. The last row
    // shows that an integer of the right type is read.
    void wrongTypeKeepsDefault_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("text as integer") << QByteArray(R"("ff_codusur": "12")") << QByteArray("codusur")
                                         << QVariant(qint64(0));
        QTest::newRow("fraction as integer") << QByteArray(R"("ff_empresa": 7.5)")
                                             << QByteArray("empresa") << QVariant(qint64(4));
        QTest::newRow("number as boolean") << QByteArray(R"("ff_onboarding": 0)")
                                           << QByteArray("onboarding") << QVariant(true);
        QTest::newRow("number as text") << QByteArray(R"("ff_Nome": 5)") << QByteArray("Nome")
                                        << QVariant(QString());
        QTest::newRow("text as date") << QByteArray(R"("ff_ultimaatualizacao": "ontem")")
                                      << QByteArray("ultimaatualizacao") << QVariant(QDateTime());
        QTest::newRow("integer stored") << QByteArray(R"("ff_codusur": 31)") << QByteArray("codusur")
                                        << QVariant(qint64(31));
    }

    void wrongTypeKeepsDefault()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        // Stored keys carry the "ff_" prefix, and the other keys in the same file must still load.
        writePreferences("{" + stored + R"(, "ff_ROTAAPI": "rota1", "ff_instanciawpp": "inst"})");
        const auto state = loadState();
        QCOMPARE(state->property(property), expected);
        QCOMPARE(state->ROTAAPI(), QStringLiteral("rota1"));
        QCOMPARE(state->instanciawpp(), QStringLiteral("inst"));
    }

    // Stored constantes is JSON text. Anything other than text that parses to an object is
    // reported with a warning, and constantes keeps its default.
    void constantesThatIsNotAnObjectIsReported_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("not JSON") << QByteArray(R"("ff_constantes": "zero=1")");
        QTest::newRow("JSON list") << QByteArray(R"("ff_constantes": "[1]")");
        QTest::newRow("not text") << QByteArray(R"("ff_constantes": 3)");
    }

    void constantesThatIsNotAnObjectIsReported()
    {
        QFETCH(QByteArray, stored);
        writePreferences("{" + stored + R"(, "ff_zero": 8})");
        // ignoreMessage also makes the test fail if this warning is never printed.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Can't decode persisted data type. Error: .+\\.$"));
        const auto state = loadState();
        QVERIFY(state->constantes().hasZero());
        QCOMPARE(state->constantes().zero(), 0);
        // A bad constantes does not stop the other keys from loading: ff_zero still gives 8.
        QCOMPARE(state->zero(), 8);
    }

    // Setters called outside update() emit no changed signal, and the burst of writes is saved
    // once with success. Integers and booleans are stored as JSON numbers and booleans. After a
    // reload every value comes back except parametrosrelatorio, which returns empty and so is not
    // persisted.
    void settersPersistAcrossRestart()
    {
        // A timestamp with a milliseconds part checks that the date survives the round trip at
        // millisecond precision.
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000123);
        {
            auto state = loadState();
            QSignalSpy written(&state->preferences(), &PreferencesStore::written);
            QSignalSpy changed(state.get(), &AppState::changed);
            state->setCodusur(42);
            state->setNome(QStringLiteral("Ana Lúcia"));
            state->setBiometria(true);
            state->setUltimaatualizacao(when);
            state->setConstantes(ConstantesStruct::fromSerializableMap({{"zero", "3"}}));
            state->setParametrosrelatorio(QStringLiteral("RCA=7"));
            QCOMPARE(changed.size(), 0);
            // The burst is written once, without waiting for the state to go away.
            QTRY_COMPARE(written.size(), 1);
            QCOMPARE(written.first().first().toBool(), true);
        }
        const Json file = readPreferences();
        QVERIFY(file.at("ff_codusur").is_number_integer());
        QVERIFY(file.at("ff_biometria").is_boolean());

        const auto state = loadState();
        QCOMPARE(state->codusur(), 42);
        QCOMPARE(state->Nome(), QStringLiteral("Ana Lúcia"));
        QCOMPARE(state->biometria(), true);
        QCOMPARE(state->ultimaatualizacao(), when);
        QCOMPARE(state->constantes().zero(), 3);
        QCOMPARE(state->parametrosrelatorio(), QString());
    }

    // update runs the lambda and then emits changed once. The slot already sees codusur as 9.
    void updateNotifiesOnceAfterTheChange()
    {
        AppState state(m_options);
        QSignalSpy changed(&state, &AppState::changed);
        qint64 seen = -1;
        connect(&state, &AppState::changed, this, [&] { seen = state.codusur(); });
        state.update([&] { state.setCodusur(9); });
        QCOMPARE(changed.size(), 1);
        QCOMPARE(seen, 9);
    }

    // A plain ff_senha is loaded, then moved into the credential store and removed from the file.
    // A later load reads it from the store.
    void plainPasswordMovesToCredentialStore()
    {
        writePreferences(R"({"ff_senha": "s3cr3t-ç", "ff_email": "a@b.c"})");
        {
            const auto state = loadState();
            QCOMPARE(state->senha(), QStringLiteral("s3cr3t-ç"));
            QCOMPARE(state->email(), QStringLiteral("a@b.c"));
            QTRY_VERIFY_WITH_TIMEOUT(!readPreferences().contains("ff_senha"), 15000);
        }
        QCOMPARE(readPassword().value, QStringLiteral("s3cr3t-ç"));
        QCOMPARE(loadState()->senha(), QStringLiteral("s3cr3t-ç"));
    }

    // When the store holds a password, a plain copy added to the file later is ignored and then
    // removed.
    void protectedPasswordWinsOverPlainCopy()
    {
        {
            auto state = loadState();
            state->setSenha(QStringLiteral("novo-segredo"));
            QTRY_COMPARE_WITH_TIMEOUT(readPassword().value, QStringLiteral("novo-segredo"), 15000);
        }
        QVERIFY(!readPreferences().contains("ff_senha"));
        writePreferences(R"({"ff_senha": "antigo"})");
        const auto state = loadState();
        QCOMPARE(state->senha(), QStringLiteral("novo-segredo"));
        QTRY_VERIFY_WITH_TIMEOUT(!readPreferences().contains("ff_senha"), 15000);
    }

    // An unparsable file is kept next to the original as ".corrupt" with its bytes unchanged, a
    // warning mentioning "unreadable" is printed, and the defaults are used.
    void corruptFileIsKeptAside()
    {
        writePreferences("{not json");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable"));
        const auto state = loadState();
        QCOMPARE(state->empresa(), 4);
        QFile aside(m_options.preferencesFile + ".corrupt");
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), QByteArray("{not json"));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestAppState)
#include "tst_appstate.moc"
