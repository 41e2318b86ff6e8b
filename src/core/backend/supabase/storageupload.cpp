/*
 * Builds storage object URLs and uploads files to the kStorageBucket bucket through SupaFlow's
 * shared HTTP sender. Each path is split on slashes, empty segments are dropped and every
 * remaining segment is percent-encoded. The upload URL and the returned public URL therefore name
 * the same object. uploadSupabaseStorageFiles starts one single-file upload per entry at once and
 * gathers the URLs by index, rejecting on the first failure.
 */
#include "backend/supabase/storageupload.h"

#include "backend/supabase/futureutil.h"
#include "backend/supabase/supaflow.h"

#include <QMimeDatabase>
#include <QUrl>

namespace vexo {
namespace {

// Storage keys have no empty segments: "/a//b/" is "a/b".
QStringList pathSegments(const QString &path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// For example, "a b//c.png" becomes "a%20b/c.png". Slashes stay separators, while characters
// inside a segment are encoded.
QString encodedPath(const QString &path)
{
    QStringList encoded;
    for (const QString &segment : pathSegments(path))
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    return encoded.join(QLatin1Char('/'));
}

} // namespace

QString supabaseStoragePublicUrl(const QString &bucket, const QString &path)
{
    return SupaFlow::instance().baseUrl().toString() + QStringLiteral("/storage/v1/object/public/")
         + QString::fromLatin1(QUrl::toPercentEncoding(bucket)) + QLatin1Char('/') + encodedPath(path);
}

QFuture<QString> uploadSupabaseStorageFile(const SelectedFile &file)
{
    auto promise = makeSharedPromise<QString>();
    const QString bucket = QString::fromLatin1(kStorageBucket);
    // An empty path, or one made only of slashes, is rejected before any request is sent.
    if (pathSegments(file.storagePath).isEmpty()) {
        rejectPromiseWith(promise, BackendError(BackendError::Kind::Storage, -1, QStringLiteral("400"),
                                                QStringLiteral("Caminho de arquivo vazio")));
        return promise->future();
    }
    // The text is parsed in strict mode, so the already-encoded segments are not re-encoded or
    // silently repaired.
    QUrl url = QUrl(SupaFlow::instance().baseUrl().toString() + QStringLiteral("/storage/v1/object/") + bucket
                    + QLatin1Char('/') + encodedPath(file.storagePath),
                    QUrl::StrictMode);
    QNetworkRequest request(url);
    // The media type comes from the file name's extension only, not from the bytes.
    const QString mediaType = QMimeDatabase().mimeTypeForFile(file.storagePath, QMimeDatabase::MatchExtension).name();
    request.setHeader(QNetworkRequest::ContentTypeHeader, mediaType.toUtf8());
    request.setRawHeader("cache-control", "max-age=3600");
    // With upsert off, an existing object is not overwritten. The server's refusal arrives as a
    // failed response and rejects the future.
    request.setRawHeader("x-upsert", "false");

    const QString publicUrl = supabaseStoragePublicUrl(bucket, file.storagePath);
    observeFuture(SupaFlow::instance().send(request, "POST", file.bytes), &SupaFlow::instance(),
        [promise, publicUrl](const HttpResponse &response) {
            // Success resolves with the public URL computed before the request. Nothing is read
            // from the response body.
            if (response.succeeded())
                resolvePromise(promise, publicUrl);
            else
                rejectPromiseWith(promise, storageErrorFrom(response));
        },
        [promise](std::exception_ptr error) { rejectPromise(promise, error); });
    return promise->future();
}

QFuture<QStringList> uploadSupabaseStorageFiles(const QList<SelectedFile> &files)
{
    auto promise = makeSharedPromise<QStringList>();
    if (files.isEmpty()) {
        resolvePromise(promise, QStringList());
        return promise->future();
    }
    struct Progress
    {
        QStringList urls;
        qsizetype remaining = 0;
        bool failed = false;
    };
    auto progress = std::make_shared<Progress>();
    // The slots are sized in advance so each URL lands at its file's index, whatever order the
    // uploads finish in.
    progress->urls.resize(files.size());
    progress->remaining = files.size();
    for (qsizetype i = 0; i < files.size(); ++i) {
        observeFuture(uploadSupabaseStorageFile(files.at(i)), &SupaFlow::instance(),
            [promise, progress, i](const QString &url) {
                // Once one upload has failed, later successes are ignored. Uploads already started
                // still run to completion.
                if (progress->failed)
                    return;
                progress->urls[i] = url;
                if (--progress->remaining == 0)
                    resolvePromise(promise, progress->urls);
            },
            [promise, progress](std::exception_ptr error) {
                // exchange returns the old flag, so only the first error rejects and later errors
                // are dropped.
                if (std::exchange(progress->failed, true))
                    return;
                rejectPromise(promise, error);
            });
    }
    return promise->future();
}

} // namespace vexo
