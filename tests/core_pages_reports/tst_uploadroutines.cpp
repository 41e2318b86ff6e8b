// Storage paths of picked files, the accepted file types and the upload snack bars.

#include "app/usermessages.h"
#include "kit/uploadroutines.h"

#include <QSignalSpy>
#include <QTest>

using namespace vexo;

class TestUploadRoutines : public QObject
{
    Q_OBJECT

private slots:
    // The expected path is the folder, one slash, the given number and the part after the last
    // dot, with its case kept. A name with no dot is used whole as the extension. One trailing
    // slash on the folder is dropped. Videos always get .mp4.
    void storagePath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("isVideo");
        QTest::addColumn<QString>("path");

        QTest::newRow("png") << "usuarios" << "photo.png" << false << "usuarios/1767225600000001.png";
        QTest::newRow("upper-case extension kept") << "usuarios" << "IMG_1.JPG" << false << "usuarios/1767225600000001.JPG";
        QTest::newRow("last dot counts") << "usuarios" << "a.b.gif" << false << "usuarios/1767225600000001.gif";
        QTest::newRow("no dot: whole name") << "usuarios" << "photo" << false << "usuarios/1767225600000001.photo";
        QTest::newRow("one trailing slash dropped") << "usuarios/" << "x.png" << false << "usuarios/1767225600000001.png";
        QTest::newRow("video") << "usuarios" << "clip.mov" << true << "usuarios/1767225600000001.mp4";
    }

    void storagePath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QFETCH(bool, isVideo);
        QFETCH(QString, path);
        // A fixed number is passed in so the expected paths do not depend on the clock.
        QCOMPARE(getStoragePath(folder, fileName, isVideo, 1767225600000001), path);
    }

    // Only png, jpg, jpeg, gif and mp4 are accepted, case-insensitively ("JPG" passes). Everything
    // else is rejected.
    void validation_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("valid");

        QTest::newRow("png") << "usuarios/1.png" << true;
        QTest::newRow("JPG") << "usuarios/1.JPG" << true;
        QTest::newRow("jpeg") << "usuarios/1.jpeg" << true;
        QTest::newRow("gif") << "usuarios/1.gif" << true;
        QTest::newRow("mp4") << "usuarios/1.mp4" << true;
        QTest::newRow("webp") << "usuarios/1.webp" << false;
        QTest::newRow("pdf") << "usuarios/1.pdf" << false;
        QTest::newRow("no extension") << "usuarios/1.photo" << false;
    }

    void validation()
    {
        QFETCH(QString, path);
        QFETCH(bool, valid);
        QSignalSpy hidden(&UserMessages::instance(), &UserMessages::snackBarHideRequested);
        QSignalSpy shown(&UserMessages::instance(), &UserMessages::snackBarRequested);

        QCOMPARE(validateFileFormat(path), valid);
        // A valid path emits nothing. An invalid one first hides snack bars, at least once, then
        // shows exactly one error snack bar.
        if (valid) {
            QCOMPARE(hidden.size() + shown.size(), 0);
        } else {
            QVERIFY(hidden.size() >= 1);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().at(0).toString(), QStringLiteral("Formato de arquivo inválido"));
        }
    }

    // With the progress flag set, a progress snack bar is requested for 86,400,000 ms, that is 24
    // hours. Otherwise a plain snack bar is requested for 4000 ms.
    void uploadMessages()
    {
        QSignalSpy plain(&UserMessages::instance(), &UserMessages::snackBarRequested);
        QSignalSpy progress(&UserMessages::instance(), &UserMessages::progressSnackBarRequested);

        showUploadMessage(QStringLiteral("Enviando Arquivo"), true);
        showUploadMessage(QStringLiteral("Enviado com sucesso!"));

        QCOMPARE(progress.size(), 1);
        QCOMPARE(progress.first(), (QVariantList{QStringLiteral("Enviando Arquivo"), 86'400'000}));
        QCOMPARE(plain.size(), 1);
        QCOMPARE(plain.first().mid(0, 2), (QVariantList{QStringLiteral("Enviado com sucesso!"), 4000}));
    }
};

QTEST_GUILESS_MAIN(TestUploadRoutines)
#include "tst_uploadroutines.moc"
