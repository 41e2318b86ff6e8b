// The desktop's share sheet and picture picker without a window: whether a share or a pick
// is taken depends on a sheet or dialog being connected, and the sheet's actions put the
// right file where the user asked.

#include "desktopfileshare.h"
#include "desktopimagepicker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vexo;

namespace {

// Stops the run on an open error or a short write, so no case runs against a half-written fixture.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// Gives an empty array when the file cannot be opened, which then fails the comparison.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TstDesktopPlatform : public QObject
{
    Q_OBJECT

private slots:
    void shareNeedsASheetOnScreen()
    {
        DesktopFileShare *share = DesktopFileShare::instance();
        QObject context;
        // The sentinel tells a callback that has not run yet apart from an empty error, which
        // means success.
        QString error = QStringLiteral("unanswered");
        // Nothing is connected to shareRequested, so there is no sheet and the callback reports
        // the error. QTRY_COMPARE waits in case the answer arrives through the event loop.
        share->shareFile(QStringLiteral("/tmp/REL8050.pdf"), QStringLiteral("application/pdf"), &context,
                         [&error](const QString &e) { error = e; });
        QTRY_COMPARE(error, QStringLiteral("no share sheet on screen"));

        // The spy's connection counts as a sheet on screen, so the next share answers with an
        // empty error and emits once with the path.
        QSignalSpy sheet(share, &DesktopFileShare::shareRequested);
        error = QStringLiteral("unanswered");
        share->shareFile(QStringLiteral("/tmp/REL8050.pdf"), QStringLiteral("application/pdf"), &context,
                         [&error](const QString &e) { error = e; });
        QTRY_COMPARE(error, QString());
        QCOMPARE(sheet.size(), 1);
        QCOMPARE(sheet.first().at(0).toString(), QStringLiteral("/tmp/REL8050.pdf"));
    }

    void saveCopyReplacesTheTarget()
    {
        QTemporaryDir dir;
        const QString shared = writeFile(dir, QStringLiteral("REL8050.pdf"), "%PDF-novo");
        // The target is longer than the new content, so an exact match afterwards shows the old
        // tail was not left behind.
        const QString target = writeFile(dir, QStringLiteral("copia.pdf"), "%PDF-antigo, mais comprido");
        QVERIFY(DesktopFileShare::instance()->saveCopy(shared, QUrl::fromLocalFile(target)));
        QCOMPARE(readFile(target), QByteArray("%PDF-novo"));
        // Saving onto the shared file itself leaves it there.
        QVERIFY(DesktopFileShare::instance()->saveCopy(shared, QUrl::fromLocalFile(shared)));
        QCOMPARE(readFile(shared), QByteArray("%PDF-novo"));
        // A source that does not exist makes saveCopy return false.
        QVERIFY(!DesktopFileShare::instance()->saveCopy(dir.filePath(QStringLiteral("sumiu.pdf")),
                                                        QUrl::fromLocalFile(dir.filePath(QStringLiteral("x.pdf")))));
    }

    void copiedFileCarriesItsAddressAndBytes()
    {
        QTemporaryDir dir;
        const QString shared = writeFile(dir, QStringLiteral("REL8050.pdf"), "%PDF-1.4 bytes");
        // The clipboard gets both the file's URL and its bytes under the given MIME type.
        QVERIFY(DesktopFileShare::instance()->copyToClipboard(shared, QStringLiteral("application/pdf")));
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->urls(), QList<QUrl>{QUrl::fromLocalFile(shared)});
        QCOMPARE(data->data(QStringLiteral("application/pdf")), QByteArray("%PDF-1.4 bytes"));
    }

    void picks_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<int>("outcome");
        // With nothing connected to pickRequested, the gallery is unavailable. The camera answers
        // SourceUnavailable even with a dialog connected, and the dialog is not asked.
        QTest::newRow("library without a window") << int(MediaSource::photoGallery) << false
                                                  << int(PickOutcome::SourceUnavailable);
        QTest::newRow("camera") << int(MediaSource::camera) << true << int(PickOutcome::SourceUnavailable);
    }

    void picks()
    {
        QFETCH(int, source);
        QFETCH(bool, dialogShown);
        QFETCH(int, outcome);
        DesktopImagePicker *picker = DesktopImagePicker::instance();
        // The optional spy creates the connection only in the rows that want a dialog shown.
        std::optional<QSignalSpy> dialog;
        if (dialogShown)
            dialog.emplace(picker, &DesktopImagePicker::pickRequested);
        QObject context;
        std::optional<PickOutcome> answer;
        picker->pickImage(MediaSource(source), 50, &context,
                          [&answer](PickOutcome o, const std::optional<PickedImage> &) { answer = o; });
        QTRY_VERIFY(answer);
        QCOMPARE(int(*answer), outcome);
        if (dialog)
            QCOMPARE(dialog->size(), 0);
    }

    void libraryPickReadsTheChosenFile()
    {
        QTemporaryDir dir;
        const QString photo = writeFile(dir, QStringLiteral("foto.png"), "png bytes");
        DesktopImagePicker *picker = DesktopImagePicker::instance();
        // The connected spy counts as a dialog, so pickImage asks it at once and does not answer
        // yet.
        QSignalSpy dialog(picker, &DesktopImagePicker::pickRequested);
        QObject context;
        std::optional<PickOutcome> first;
        std::optional<PickedImage> image;
        picker->pickImage(MediaSource::photoGallery, 50, &context,
                          [&](PickOutcome o, const std::optional<PickedImage> &i) { first = o; image = i; });
        QCOMPARE(dialog.size(), 1);

        // A second pick while the dialog is open picks nothing; the first one goes on.
        std::optional<PickOutcome> second;
        // A second request while the first is open is answered Cancelled, and the first callback
        // stays unanswered.
        picker->pickImage(MediaSource::photoGallery, 50, &context,
                          [&second](PickOutcome o, const std::optional<PickedImage> &) { second = o; });
        QTRY_VERIFY(second);
        QCOMPARE(*second, PickOutcome::Cancelled);
        QVERIFY(!first);

        // picked answers the pending request synchronously, with the file's name and bytes.
        picker->picked(QUrl::fromLocalFile(photo));
        QVERIFY(first);
        QCOMPARE(*first, PickOutcome::Picked);
        QCOMPARE(image->fileName, QStringLiteral("foto.png"));
        QCOMPARE(image->bytes, QByteArray("png bytes"));
    }

    void dialogClosedPicksNothing()
    {
        DesktopImagePicker *picker = DesktopImagePicker::instance();
        QSignalSpy dialog(picker, &DesktopImagePicker::pickRequested);
        QObject context;
        std::optional<PickOutcome> answer;
        picker->pickImage(MediaSource::photoGallery, 50, &context,
                          [&answer](PickOutcome o, const std::optional<PickedImage> &) { answer = o; });
        // cancelled answers the open request synchronously with Cancelled and no image.
        picker->cancelled();
        QVERIFY(answer);
        QCOMPARE(*answer, PickOutcome::Cancelled);
    }
};

QTEST_MAIN(TstDesktopPlatform)
#include "tst_desktopplatform.moc"
