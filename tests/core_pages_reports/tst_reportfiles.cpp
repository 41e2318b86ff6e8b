// Decoding the report server's Base64 answer and sharing the PDF through the file share.

#include "actions/sharepdffrombase64.h"
#include "kit/base64touploadedfile.h"
#include "platform/platformservices.h"
#include "platform/recordingplatform.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vexo;

namespace {

// The bytes include three above 0x7F, so an exact comparison after decoding also proves that no
// byte was altered by a text conversion.
const QByteArray kPdf = QByteArrayLiteral("%PDF-1.4\n% a tiny stand-in document with bytes \xE2\x9C\x93\n%%EOF\n");

// Builds the Base64 of bytes as wrapped text: chunks of lineLength characters joined by CRLF, the
// last chunk possibly shorter and no separator after it. For example, 10 characters with
// lineLength 4 give "abcd\r\nefgh\r\nij".
QString base64Lines(const QByteArray &bytes, int lineLength)
{
    // Base64 output is pure ASCII, so reading it as Latin-1 keeps every character.
    const QString flat = QString::fromLatin1(bytes.toBase64());
    QStringList lines;
    for (int i = 0; i < flat.size(); i += lineLength)
        lines << flat.mid(i, lineLength);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

class TestReportFiles : public QObject
{
    Q_OBJECT

private slots:
    // Rows expected to decode must give back kPdf exactly. Rows expected to fail cover nothing to
    // decode, a header with no payload, HTML, a character outside Latin-1, and a header that does
    // not start at position 0.
    void decodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decodes"); // false: the stand-in file

        const QString plain = QString::fromLatin1(kPdf.toBase64());
        QTest::newRow("plain") << plain << true;
        QTest::newRow("data-URL header, 76-column lines")
            << QStringLiteral("data:application/pdf;base64,") + base64Lines(kPdf, 76) << true;
        QTest::newRow("lines without header") << base64Lines(kPdf, 76) << true;
        // The white space goes in after 8 characters, at a 4-character group boundary, so only the
        // skipping of tabs, spaces and newlines inside the text is checked.
        QTest::newRow("tabs and spaces inside") << plain.left(8) + "\t \n" + plain.mid(8) << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("only white space") << QStringLiteral(" \r\n\t ") << false;
        QTest::newRow("header only") << QStringLiteral("data:application/pdf;base64,") << false;
        QTest::newRow("not base64") << QStringLiteral("<html>erro</html>") << false;
        QTest::newRow("non-Latin-1 letter") << plain.left(4) + QStringLiteral("€") + plain.mid(4) << false;
        // A single leading space means the header is no longer at the start, and the row must
        // fail.
        QTest::newRow("header not at the start")
            << QStringLiteral(" data:application/pdf;base64,") + plain << false;
    }

    // A failed decode still yields a file: its bytes are the UTF-8 of a fixed text. Every name is
    // digits plus ".pdf", and the digits must fall between the millisecond clocks read before and
    // after the call.
    void decodes()
    {
        QFETCH(QString, text);
        QFETCH(bool, decodes);

        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const UploadedFile file = base64ToUploadedFile(text);
        const qint64 after = QDateTime::currentMSecsSinceEpoch();

        QCOMPARE(file.bytes, decodes ? kPdf : QStringLiteral("Conteúdo padrão do PDF").toUtf8());
        const QRegularExpressionMatch name =
            QRegularExpression(QStringLiteral("^(\\d+)\\.pdf$")).match(file.name);
        QVERIFY2(name.hasMatch(), qPrintable(file.name));
        QVERIFY(name.captured(1).toLongLong() >= before);
        QVERIFY(name.captured(1).toLongLong() <= after);
    }

    // Runs before each test. It points TMPDIR at the test's temporary directory, because the
    // shared file is written there. It also installs a new RecordingFileShare so each test starts
    // with an empty log.
    void init()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        m_share = std::make_shared<RecordingFileShare>();
        PlatformServices::instance().setFileShare(m_share);
    }

    // Restores the default services so the recording share, or its removal, does not carry into
    // the next test.
    void cleanup() { PlatformServices::instance().resetToDefaults(); }

    // A longer file already sits under the target name. readAll must equal kPdf exactly, which
    // proves the old file is truncated and not partly overwritten. The UploadedFile's own name is
    // ignored in favour of the name passed in.
    void sharesUnderTheGivenName()
    {
        QFile old(m_tmp.filePath(QStringLiteral("REL8050.pdf")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older, longer report that must be replaced entirely");
        old.close();

        QObject context;
        QFuture<void> shared = sharePdfFromBase64({QStringLiteral("1700000000000.pdf"), kPdf},
                                                  QStringLiteral("REL8050.pdf"), &context);
        // QTRY_VERIFY runs the event loop until the work completes. waitForFinished is still
        // needed because it rethrows any exception stored in the future.
        QTRY_VERIFY(shared.isFinished());
        shared.waitForFinished(); // rethrows a failure

        const QString path = m_tmp.filePath(QStringLiteral("REL8050.pdf"));
        // Exactly one share call is expected, with the full written path and the PDF MIME type.
        QCOMPARE(m_share->log, QStringList{QStringLiteral("shareFile ") + path + " application/pdf"});
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), kPdf);
    }

    // Three ways to fail: the share sheet reports an error, no file share is installed, or the
    // name points into a subdirectory that does not exist, so the write fails.
    void failures_data()
    {
        QTest::addColumn<bool>("installShare");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("shareError");

        QTest::newRow("sheet refuses") << true << QStringLiteral("REL8050.pdf") << QStringLiteral("cancelled");
        QTest::newRow("no share sheet") << false << QStringLiteral("REL8050.pdf") << QString();
        QTest::newRow("cannot write") << true << QStringLiteral("missing/REL8050.pdf") << QString();
    }

    // Each route must end the future with a ShareError carrying a non-empty message and must log
    // the matching warning. Only the share's own error text is expected to pass through unchanged.
    void failures()
    {
        QFETCH(bool, installShare);
        QFETCH(QString, fileName);
        QFETCH(QString, shareError);
        if (!installShare)
            PlatformServices::instance().setFileShare(nullptr);
        // init still created m_share, so setting its error does no harm after it has been removed
        // from the services.
        m_share->error = shareError;

        // ignoreMessage also makes the test fail if no matching warning is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Erro ao compartilhar o arquivo: .+")));
        QObject context;
        QFuture<void> shared = sharePdfFromBase64({QStringLiteral("x.pdf"), kPdf}, fileName, &context);
        QTRY_VERIFY(shared.isFinished());
        QString message;
        try {
            shared.waitForFinished();
        } catch (const ShareError &error) {
            message = error.message();
        }
        QVERIFY(!message.isEmpty());
        if (!shareError.isEmpty())
            QCOMPARE(message, shareError);
    }

    // The context is destroyed before the event loop runs. The 20 ms wait gives any queued work a
    // chance to run, and the future must then be either unfinished or canceled.
    void contextGoneNeverFinishes()
    {
        auto context = std::make_unique<QObject>();
        QFuture<void> shared = sharePdfFromBase64({QStringLiteral("x.pdf"), kPdf},
                                                  QStringLiteral("REL8050.pdf"), context.get());
        context.reset();
        QTest::qWait(20);
        QVERIFY(!shared.isFinished() || shared.isCanceled());
    }

private:
    QTemporaryDir m_tmp;
    std::shared_ptr<RecordingFileShare> m_share;
};

QTEST_GUILESS_MAIN(TestReportFiles)
#include "tst_reportfiles.moc"
