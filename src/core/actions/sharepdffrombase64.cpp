/*
 * Writes the in-memory PDF to the temporary folder, hands its path to the platform's file share
 * and reports the outcome through a QFuture driven by a shared QPromise. Every ending goes through
 * `finish`, which logs and sets a ShareError on failure before finishing the promise. Failures
 * found before sharing are delivered later from the event loop, on `context`.
 */
#include "actions/sharepdffrombase64.h"

#include "platform/platformservices.h"

#include <QDir>
#include <QPromise>
#include <QSaveFile>
#include <QTimer>

#include <memory>

namespace vexo {
namespace {

// Returns an empty text on success, else the file's error text; QSaveFile writes to a temporary
// file and only commit() replaces `path`, so a failed write leaves an existing file untouched.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    if (out.write(bytes) != bytes.size())
        return out.errorString();
    if (!out.commit())
        return out.errorString();
    return {};
}

} // namespace

QString sharedFilePath(const QString &fileName)
{
    return QDir::tempPath() + QLatin1Char('/') + fileName;
}

QFuture<void> sharePdfFromBase64(const UploadedFile &file, const QString &fileName,
                                 QObject *context)
{
    // Held in a shared pointer so the promise outlives this call inside the callbacks that finish
    // it.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();

    auto finish = [promise](const QString &error) {
        if (!error.isEmpty()) {
            qWarning().noquote() << QStringLiteral("Erro ao compartilhar o arquivo: ") + error;
            promise->setException(ShareError(error));
        }
        promise->finish();
    };

    const QString path = sharedFilePath(fileName);
    if (const QString error = writeFile(path, file.bytes); !error.isEmpty()) {
        // Failing later keeps the answer asynchronous, as the share sheet's is.
        QTimer::singleShot(0, context, [finish, error] { finish(error); });
        return future;
    }
    FileShare *share = PlatformServices::instance().fileShare();
    if (!share) {
        QTimer::singleShot(0, context, [finish] { finish(QStringLiteral("no share sheet available")); });
        return future;
    }
    share->shareFile(path, QStringLiteral("application/pdf"), context, finish);
    return future;
}

} // namespace vexo
