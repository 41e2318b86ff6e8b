/*
 * Checks the log redaction functions on whole lines. Registered secrets, JWT-shaped tokens and
 * Bearer header values become "[redacted]" while the surrounding text and plain lines stay as they
 * were. A one-character secret is not matched inside other words. The installed message handler
 * redacts a line before the next handler in the chain receives it.
 */
#include "app/logredaction.h"

#include <QTest>

class TestLogRedaction : public QObject
{
    Q_OBJECT

private slots:
    void redacts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("registered secret") << "password is hunter22!" << "password is [redacted]";
        QTest::newRow("jwt") << "token eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln end"
                             << "token [redacted] end";
        QTest::newRow("bearer header") << "Authorization: Bearer abc.def-123, next"
                                       << "Authorization: Bearer [redacted], next";
        QTest::newRow("plain text untouched") << "Reloaded." << "Reloaded.";
    }

    void redacts()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        // Registered again for every data row, so each row runs the same way whichever row comes
        // first.
        vexo::registerSecret(QStringLiteral("hunter22!"));
        QCOMPARE(vexo::redactSecrets(line), expected);
    }

    void shortSecretsAreIgnored()
    {
        vexo::registerSecret(QStringLiteral("a"));
        // If "a" were matched, "banana" would come out with three redactions; the expected text
        // proves such short secrets are skipped.
        QCOMPARE(vexo::redactSecrets(QStringLiteral("banana")), QStringLiteral("banana"));
    }

    void handlerRedactsLoggedLines()
    {
        // Static because the handler lambda cannot capture anything if it is to convert to a plain
        // function pointer.
        static QString captured;
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { captured = m; });
        // Installed after the capturing handler, so that handler only sees what the redacting
        // handler passes on.
        vexo::installRedactingMessageHandler();
        // The secret is registered after the handler is installed, so registration must also
        // affect lines logged later.
        vexo::registerSecret(QStringLiteral("refresh-token-xyz"));
        qWarning() << "refresh with" << "refresh-token-xyz";
        QVERIFY(!captured.contains(QStringLiteral("refresh-token-xyz")));
        QVERIFY(captured.contains(QStringLiteral("[redacted]")));
    }
};

QTEST_GUILESS_MAIN(TestLogRedaction)
#include "tst_logredaction.moc"
