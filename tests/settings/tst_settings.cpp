/*
 * Checks how AppSettings::load builds its values: keys come from an ini file, VEXO_ environment
 * variables take precedence over them, keys left out get defaults, and problems are collected in a
 * list that makes isUsable false instead of aborting. init clears every listed variable before
 * each test, and cleanupTestCase clears them again, so values from the shell or an earlier test
 * cannot change the outcome.
 */
#include "app/settings.h"

#include <QTemporaryDir>
#include <QTest>

using vexo::AppSettings;

namespace {
// These are the variables cleared between tests; one that AppSettings reads but that is missing
// here could leak in from the shell.
const QByteArray kEnvNames[] = {
    "VEXO_BACKEND_BASE_URL", "VEXO_BACKEND_ANON_KEY", "VEXO_BACKEND_SERVICE_KEY",
    "VEXO_GATEWAY_BASE_URL", "VEXO_REPORT_BASE_URL", "VEXO_AUTOMATION_WEBHOOK_URL",
    "VEXO_GATEWAY_TOKEN", "VEXO_WHATSAPP_LINK_BASE_URL", "VEXO_MESSAGE_COMPANY_NAME",
    "VEXO_MESSAGE_COMPANY_CNPJ", "VEXO_HTTP_TIMEOUT_MS"};

} // namespace


class TestSettings : public QObject
{
    Q_OBJECT

private:
    static void clearEnvironment()
    {
        for (const QByteArray &name : kEnvNames)
            qunsetenv(name.constData());
    }

    // QVERIFY here returns only from this helper, but the failure is still recorded against the
    // calling test.
    static void writeFile(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private slots:
    void init() { clearEnvironment(); }
    void cleanupTestCase() { clearEnvironment(); }

    void fileValuesAndEnvironmentOverride()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.ini");
        // The file leaves out the message company fields and the timeout, so the values compared
        // below for those come from defaults.
        writeFile(path, "backendBaseUrl=http://127.0.0.1:5000\n"
                        "backendAnonKey=anon\n"
                        "gatewayBaseUrl=http://127.0.0.1:5000/gw/\n"
                        "reportBaseUrl=http://127.0.0.1:5000/rel/\n"
                        "automationWebhookUrl=http://127.0.0.1:5000/webhook/cobranca\n"
                        "gatewayToken=tok\n"
                        "whatsappLinkBaseUrl=https://wa.example/\n");
        // Set after the file was written, the environment token replaces the file's value tok.
        qputenv("VEXO_GATEWAY_TOKEN", "from-env");
        const AppSettings s = AppSettings::load(path);
        QVERIFY2(s.isUsable(), qPrintable(s.problems.join('\n')));
        QCOMPARE(s.backendBaseUrl, QStringLiteral("http://127.0.0.1:5000"));
        QCOMPARE(s.gatewayToken, QStringLiteral("from-env"));
        QCOMPARE(s.messageCompanyName, QStringLiteral("NORTAVI APPs"));
        QCOMPARE(s.messageCompanyCnpj, QStringLiteral("55123987500145"));
        QCOMPARE(s.httpInactivityTimeoutMs, 60000);
    }

    void problemsAreReportedNotFatal_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expectedFragment");
        // An empty file value means nothing is written, so load reads a path that does not exist.
        QTest::newRow("missing everything") << QByteArray() << "backendBaseUrl is not set";
        QTest::newRow("malformed url") << QByteArray("backendBaseUrl=not a url\n")
                                       << "backendBaseUrl is not a valid address";
        QTest::newRow("bad timeout") << QByteArray("httpInactivityTimeoutMs=soon\n")
                                     << "httpInactivityTimeoutMs is not a positive number";
    }

    void problemsAreReportedNotFatal()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expectedFragment);
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.ini");
        if (!file.isEmpty())
            writeFile(path, file);
        const AppSettings s = AppSettings::load(path);
        QVERIFY(!s.isUsable());
        // Problems are joined so the fragment may sit in any entry; the whole list is printed on
        // failure.
        QVERIFY2(s.problems.join('\n').contains(expectedFragment), qPrintable(s.problems.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
