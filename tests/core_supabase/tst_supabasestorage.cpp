// Uploads to the public bucket of the local backend: the stored file, its media type and
// cache time, the refusal to replace an existing object, and URLs in input order.

#include "backendfixture.h"

#include "auth/authstate.h"
#include "backend/supabase/storageupload.h"
#include "backend/supabase/supaflow.h"

#include <QtTest>

using namespace vexo;

// The slots upload as a signed-in member of company 4, which initTestCase sets up before any
// upload.
class TestSupabaseStorage : public QObject
{
    Q_OBJECT

private:
    BackendFixture m_backend;

private slots:
    void initTestCase()
    {
        m_backend = BackendFixture::fromEnvironment();
        if (m_backend.baseUrl.isEmpty())
            QSKIP("VEXO_BACKEND_BASE_URL is not set: run through ./scripts/test, which starts the local backend");
        // Probing a fixed public object tells whether storage is served; without it the case is
        // skipped.
        if (!m_backend.serves("GET", QStringLiteral("/storage/v1/object/public/ridevozovu/sonda.txt")))
            QSKIP("the running local backend has no storage service yet");
        LogCapture::install();
        QVERIFY(awaitFuture(SupaFlow::instance().initialize(m_backend.baseUrl, m_backend.anonKey)));
        AuthState::instance().start();
        QString error;
        QVERIFY2(!BackendFixture::signUpMemberOf(4, &error).isEmpty(), qPrintable(error));
    }

    void uploadStoresAndServesTheFile()
    {
        // A millisecond timestamp keeps the path new on each run; the space and the ç test URL
        // encoding.
        const QString path = QStringLiteral("usuarios/%1 foto ç.png").arg(QDateTime::currentMSecsSinceEpoch());
        const QByteArray bytes("\x89PNG\r\n\x1a\nnot really a picture", 28);
        QString error;
        const auto uploaded = awaitValue(uploadSupabaseStorageFile({path, bytes, std::nullopt}), &error);
        QVERIFY2(uploaded, qPrintable(error));
        const QString url = *uploaded;
        // The URL is the public object path under the base URL. The space comes out as %20 and ç
        // as its UTF-8 bytes %C3%A7.
        QVERIFY(url.startsWith(m_backend.baseUrl + QStringLiteral("/storage/v1/object/public/ridevozovu/usuarios/")));
        QVERIFY(url.contains(QLatin1String("%20foto%20%C3%A7.png")));

        // plainGet fetches the public URL directly, outside the client.
        const auto download = BackendFixture::plainGet(url);
        QCOMPARE(download.status, 200);
        QCOMPARE(download.body, bytes);
        QCOMPARE(download.header("Content-Type"), QByteArray("image/png"));
        // The stored object is served with the media type image/png and a one-hour cache time.
        QCOMPARE(download.header("Cache-Control"), QByteArray("max-age=3600"));

        // The same path again is refused rather than replaced.
        auto again = uploadSupabaseStorageFile({path, QByteArray("other"), std::nullopt});
        QVERIFY(awaitFuture(again));
        try {
            again.result();
            QFAIL("a second upload to the same path should fail");
        } catch (const BackendError &error) {
            // A repeated path fails with a Storage error whose code is the text "409".
            QCOMPARE(error.kind(), BackendError::Kind::Storage);
            QCOMPARE(error.code(), QStringLiteral("409"));
        }
        // The refused upload left the first content unchanged.
        QCOMPARE(BackendFixture::plainGet(url).body, bytes);
    }

    void uploadsReturnUrlsInInputOrder()
    {
        const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
        QList<SelectedFile> files;
        for (int i = 0; i < 3; ++i)
            files.append({QStringLiteral("usuarios/%1-%2.jpg").arg(stamp).arg(i), QByteArray(1000 * (3 - i), 'x'),
                          std::nullopt});
        QString error;
        const auto uploads = awaitValue(uploadSupabaseStorageFiles(files), &error);
        QVERIFY2(uploads, qPrintable(error));
        const QStringList urls = *uploads;
        QCOMPARE(urls.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(urls[i].endsWith(QStringLiteral("%1-%2.jpg").arg(stamp).arg(i)));

        // One duplicate among them fails the whole batch.
        files.append(files.first());
        files.first().storagePath = QStringLiteral("usuarios/%1-new.jpg").arg(stamp);
        auto withDuplicate = uploadSupabaseStorageFiles(files);
        QVERIFY(awaitFuture(withDuplicate));
        // One refused upload makes the whole batch future fail with BackendError.
        QVERIFY_THROWS_EXCEPTION(BackendError, withDuplicate.result());
    }
};

QTEST_GUILESS_MAIN(TestSupabaseStorage)
#include "tst_supabasestorage.moc"
