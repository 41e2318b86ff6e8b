// vexo-call as support staff use it: the dry run of every call is compared byte for byte
// with the requests the peers expect, and bad input ends with exit code 2.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// exitCode stays -1 when the process does not finish within 30 seconds or does not exit normally.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Fixture paths are resolved under the directory named by VEXO_API_FIXTURES.
QString fixture(const QString &name)
{
    return qEnvironmentVariable("VEXO_API_FIXTURES") + QLatin1Char('/') + name;
}

QByteArray readFixture(const QString &name)
{
    QFile file(fixture(name));
    // An unreadable fixture reads as empty bytes, so the comparison that uses it fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestVexoCall : public QObject
{
    Q_OBJECT

private:
    Run run(const QStringList &arguments)
    {
        // The child gets a fresh environment: only PATH comes from this process, config lookups go
        // to a temporary directory, and the service addresses and keys are fixed test values. Some
        // base URLs end with '/' and others do not.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        env.insert(QStringLiteral("VEXO_BACKEND_BASE_URL"), QStringLiteral("http://backend.test"));
        env.insert(QStringLiteral("VEXO_BACKEND_ANON_KEY"), QStringLiteral("anon-secret"));
        env.insert(QStringLiteral("VEXO_GATEWAY_BASE_URL"), QStringLiteral("http://gateway.test/"));
        env.insert(QStringLiteral("VEXO_REPORT_BASE_URL"), QStringLiteral("http://reports.test/rel/"));
        env.insert(QStringLiteral("VEXO_AUTOMATION_WEBHOOK_URL"), QStringLiteral("http://automation.test/webhook/cobranca"));
        env.insert(QStringLiteral("VEXO_GATEWAY_TOKEN"), QStringLiteral("gw-secret"));
        env.insert(QStringLiteral("VEXO_WHATSAPP_LINK_BASE_URL"), QStringLiteral("https://wa.test/"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(qEnvironmentVariable("VEXO_CALL_BINARY"), arguments);
        Run result;
        if (!process.waitForFinished(30000))
            return result;
        // A crash or kill is reported as -1 instead of an exit code.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    QTemporaryDir m_config;

private slots:
    void dryRunOfEveryCall()
    {
        // The arguments for every call come from one fixture, and the whole standard output must
        // match the expected fixture exactly.
        const Run result = run({QStringLiteral("--dry-run"), QString::fromUtf8(readFixture(QStringLiteral("dry-run-args.json")))});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(QString::fromUtf8(result.out), QString::fromUtf8(readFixture(QStringLiteral("dry-run-all.txt"))));
        // None of the key and token values given to the process, nor "user-jwt", may show up in
        // standard output or standard error.
        for (const char *secret : {"anon-secret", "gw-secret", "user-jwt"})
            QVERIFY2(!result.out.contains(secret) && !result.err.contains(secret), secret);
    }

    void dryRunOfOneCall()
    {
        const Run result = run({QStringLiteral("--dry-run"), QStringLiteral("relatorioscall"),
                                QStringLiteral(R"({"rotaapi": "emp1"})")});
        QCOMPARE(result.exitCode, 0);
        // The lower-case name "relatorioscall" selects RelatoriosCall. The URL is the report base,
        // then the rotaapi value, then the path, and ends with an empty query.
        QVERIFY(result.out.startsWith("=== RelatoriosCall (Relatorios)\nGET http://reports.test/rel/emp1/rel8050?\n"));
    }

    // Each bad input must exit with code 2, print its message to standard error and leave standard
    // output empty. The unknown-argument row includes --dry-run, so arguments are still checked in
    // a dry run.
    void badInputIsAUsageError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown call") << QStringList{"NoSuchCall", "{}"} << QByteArray("unknown call NoSuchCall");
        QTest::newRow("malformed JSON") << QStringList{"CobrancaCall", "{codcli: 1"} << QByteArray("not a JSON object");
        QTest::newRow("not an object") << QStringList{"CobrancaCall", "[1]"} << QByteArray("not a JSON object");
        QTest::newRow("wrong kind") << QStringList{"CobrancaCall", R"({"codcli": "x"})"} << QByteArray("codcli must be a whole number");
        QTest::newRow("unknown argument") << QStringList{"--dry-run", "CobrancaCall", R"({"cod": 1})"} << QByteArray("unknown argument cod");
        QTest::newRow("no call") << QStringList{} << QByteArray("name a call");
    }
    void badInputIsAUsageError()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), result.err.constData());
        QVERIFY(result.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestVexoCall)
#include "tst_vexocall.moc"
