// /storage/v1: object upload (raw or multipart, create-only unless x-upsert) and download
// (public buckets without a key, others as the caller). Metadata rows in storage.objects
// are written as the caller, so row-level rules decide; bytes live under the data folder.

#include "core/identity.h"
#include "core/routemodule.h"
#include "storage/multipart.h"
#include "storage/objectpath.h"
#include "storage/storageerror.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QUrl>

namespace vexo::backend {

namespace {
namespace errors = storage_errors;

// One object to store, with the metadata that becomes the row's content_type and cache_control.
struct Upload {
    QByteArray bytes;
    QByteArray contentType;
    QByteArray cacheControl;
};

QString storageRoot(const BackendContext &ctx)
{
    return ctx.config.dataDir + QStringLiteral("/storage");
}

// A non-multipart request is a raw upload: the whole body is the file. Its type defaults to
// application/octet-stream and its Cache-Control header to no-cache. For multipart, `error` is
// filled only on the nullopt paths.
std::optional<Upload> readUpload(const HttpRequest &request, StorageError *error)
{
    const QByteArray type = request.header("content-type").trimmed();
    if (!type.trimmed().toLower().startsWith("multipart/form-data")) {
        const QByteArray cache = request.header("cache-control");
        return Upload{request.body(), type.isEmpty() ? QByteArray("application/octet-stream") : type,
                      cache.isEmpty() ? QByteArray("no-cache") : cache};
    }
    const auto parts = parseMultipart(request.body(), type);
    if (!parts) {
        *error = errors::invalidRequest(QStringLiteral("malformed multipart body"));
        return std::nullopt;
    }
    Upload upload;
    bool haveFile = false;
    QByteArray cacheSeconds;
    QByteArray declaredType;
    // Form fields named cacheControl and contentType are applied after the loop, so their position
    // among the parts does not matter. The first other part that is unnamed or has a filename is
    // the file, and later such parts are ignored.
    for (const MultipartPart &part : *parts) {
        if (part.name == "cacheControl") {
            cacheSeconds = part.body.trimmed();
        } else if (part.name == "contentType") {
            declaredType = part.body.trimmed();
        } else if (!haveFile && (part.name.isEmpty() || part.filename)) {
            upload.bytes = part.body;
            upload.contentType = part.contentType;
            haveFile = true;
        }
    }
    if (!haveFile) {
        *error = errors::invalidRequest(QStringLiteral("the multipart body holds no file"));
        return std::nullopt;
    }
    if (!declaredType.isEmpty())
        upload.contentType = declaredType;
    if (upload.contentType.isEmpty())
        upload.contentType = "application/octet-stream";
    // The cacheControl field holds seconds, so a field value of 3600 gives "max-age=3600".
    upload.cacheControl = cacheSeconds.isEmpty() ? QByteArray("no-cache") : "max-age=" + cacheSeconds;
    return upload;
}

// Queries through ctx.db.admin(), not as the caller. A failed query and a missing row both count
// as no bucket, and isPublic is written only when the bucket is found.
bool bucketExists(BackendContext &ctx, const QString &bucket, bool *isPublic)
{
    const auto r = ctx.db.admin().exec("SELECT public FROM storage.buckets WHERE id = $1", {bucket.toUtf8()});
    if (!r.ok() || r.rowCount() != 1)
        return false;
    *isPublic = r.value(0, 0) == "t";
    return true;
}

// Checks run in a fixed order (identity, path shape, bucket, body), and each failure replies and
// returns before any row is written. The row is inserted in the caller's transaction, the file is
// written, and only then is the transaction committed, so a failed file write leaves the row
// uncommitted.
void upload(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    const QString bucket = request.arg(QStringLiteral("bucket"));
    const QString name = request.arg(QStringLiteral("path"));
    const auto identity = identityOf(ctx, request);
    // An expired token and any other failure both map to AccessDenied, which goes out as HTTP 400,
    // and they differ only in the message.
    if (!identity.ok())
        return sendStorageError(reply, errors::accessDenied(identity.status == IdentityResult::Expired
                                                                ? QStringLiteral("\"exp\" claim timestamp check failed")
                                                                : QStringLiteral("invalid signature")));
    // The name is checked before the bucket lookup, so an invalid name gets InvalidKey even for an
    // unknown bucket.
    const auto file = objectFilePath(storageRoot(ctx), bucket, name);
    if (!file)
        return sendStorageError(reply, errors::invalidKey(name));
    bool isPublic = false;
    if (!bucketExists(ctx, bucket, &isPublic))
        return sendStorageError(reply, errors::noSuchBucket());
    StorageError error;
    const auto content = readUpload(request, &error);
    if (!content)
        return sendStorageError(reply, error);
    // PUT replaces, like POST with x-upsert.
    const bool upsert = request.method() == "PUT" || request.header("x-upsert").trimmed().toLower() == "true";

    // The ETag is the quoted hex MD5 of exactly the bytes that are stored.
    const QByteArray etag = '"' + QCryptographicHash::hash(content->bytes, QCryptographicHash::Md5).toHex() + '"';
    const auto &claims = identity.who.claims;
    // owner is the token's sub claim only for a user token whose sub is a string; otherwise the
    // parameter is an empty optional.
    const PgParam owner = identity.who.hasUserToken() && claims.contains("sub") && claims["sub"].is_string()
        ? PgParam(QByteArray::fromStdString(claims["sub"].get<std::string>())) : std::nullopt;
    QByteArray sql = "INSERT INTO storage.objects (bucket_id, name, owner, content_type, cache_control, size, etag)"
                     " VALUES ($1, $2, $3::uuid, $4, $5, $6::bigint, $7)";
    // With upsert, a conflicting (bucket_id, name) row is overwritten and its updated_at
    // refreshed. Without it, a duplicate reaches the error branch below as SQLSTATE 23505.
    if (upsert) {
        sql += " ON CONFLICT (bucket_id, name) DO UPDATE SET owner = EXCLUDED.owner, content_type = EXCLUDED.content_type,"
               " cache_control = EXCLUDED.cache_control, size = EXCLUDED.size, etag = EXCLUDED.etag, updated_at = now()";
    }
    sql += " RETURNING id";

    ApiTransaction tx(ctx.db, identity.who);
    if (!tx.started())
        return sendStorageError(reply, errors::internal(QString::fromUtf8(tx.error().message)));
    const auto row = tx.exec(sql, {bucket.toUtf8(), name.toUtf8(), owner, content->contentType, content->cacheControl,
                                   QByteArray::number(content->bytes.size()), etag});
    if (!row.ok()) {
        const QByteArray &state = row.error().sqlstate;
        // In PostgreSQL, 23505 is a unique violation and 42501 is insufficient privilege, which
        // row-level security raises when a policy rejects the new row.
        if (state == "23505")
            return sendStorageError(reply, errors::duplicate());
        if (state == "42501")
            return sendStorageError(reply, errors::accessDenied(QStringLiteral("new row violates row-level security policy")));
        return sendStorageError(reply, errors::internal(QString::fromUtf8(row.error().message)));
    }
    // The bytes are written beside the final file and renamed only once the row is in.
    QSaveFile out(*file);
    // mkpath creates the folders for names with '/' segments, so a/b/c.png under bucket makes
    // bucket/a/b. If any step fails, commit() is skipped and the target file is left as it was.
    if (!QDir().mkpath(QFileInfo(*file).path()) || !out.open(QIODevice::WriteOnly) || out.write(content->bytes) != content->bytes.size()
        || !out.commit()) {
        return sendStorageError(reply, errors::invalidRequest(QStringLiteral("cannot store the object under this name")));
    }
    // Success answers with the inserted row's id and "bucket/name" as Key.
    const auto committed = tx.commit();
    if (!committed.ok())
        return sendStorageError(reply, errors::internal(QString::fromUtf8(committed.error().message)));
    reply.sendJson(200, {{"Id", row.scalar().toStdString()}, {"Key", (bucket + QLatin1Char('/') + name).toStdString()}});
}

// Reads the whole file into memory and sends it with headers taken from meta columns 0 to 3, in
// kObjectMeta's order. A missing or unreadable file gives NoSuchKey even when the row exists.
void sendObject(BackendContext &ctx, const HttpRequest &request, HttpReply &reply, const QString &bucket,
                const QString &name, const PgResult &meta)
{
    const auto file = objectFilePath(storageRoot(ctx), bucket, name);
    // For an invalid name, QFile gets an empty path, and the !file test short-circuits before open
    // is tried.
    QFile in(file.value_or(QString()));
    if (!file || !in.open(QIODevice::ReadOnly))
        return sendStorageError(reply, errors::noSuchKey());
    HttpHeaders headers = {{"Content-Type", meta.value(0, 0)}, {"Cache-Control", meta.value(0, 1)},
                           {"ETag", meta.value(0, 2)}, {"Last-Modified", meta.value(0, 3)}};
    // ?download adds an attachment disposition. An empty value falls back to the last name
    // segment, so docs/x/report.pdf gives report.pdf, which is then percent-encoded into
    // filename*.
    if (request.hasQuery(QStringLiteral("download"))) {
        QString filename = request.queryValue(QStringLiteral("download"));
        if (filename.isEmpty())
            filename = name.section(QLatin1Char('/'), -1);
        headers.push_back({QByteArray("Content-Disposition"), "attachment; filename*=UTF-8''" + QUrl::toPercentEncoding(filename)});
    }
    // HEAD sends the same headers with an empty body and never reads the file.
    reply.send(200, headers, request.method() == "HEAD" ? QByteArray() : in.readAll());
}

// Columns 0 to 3 feed Content-Type, Cache-Control, ETag and Last-Modified; updated_at is rendered
// in UTC in HTTP-date form.
constexpr const char *kObjectMeta =
    "SELECT content_type, cache_control, etag,"
    " to_char(updated_at AT TIME ZONE 'UTC', 'Dy, DD Mon YYYY HH24:MI:SS \"GMT\"')"
    " FROM storage.objects WHERE bucket_id = $1 AND name = $2";

// Needs no identity: the bucket must exist and be public, and both lookups go through the admin
// connection. An invalid id, an unknown bucket and a private bucket all answer NoSuchBucket. The
// object name is checked later, by objectFilePath in sendObject.
void publicDownload(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    const QString bucket = request.arg(QStringLiteral("bucket"));
    const QString name = request.arg(QStringLiteral("path"));
    bool isPublic = false;
    if (!isValidBucketId(bucket) || !bucketExists(ctx, bucket, &isPublic) || !isPublic)
        return sendStorageError(reply, errors::noSuchBucket());
    const auto meta = ctx.db.admin().exec(kObjectMeta, {bucket.toUtf8(), name.toUtf8()});
    if (!meta.ok() || meta.rowCount() != 1)
        return sendStorageError(reply, errors::noSuchKey());
    sendObject(ctx, request, reply, bucket, name, meta);
}

// The metadata query runs as the caller, so a row the caller's rules hide reads as NoSuchKey; the
// bucket's public flag is not consulted.
void authenticatedDownload(BackendContext &ctx, HttpRequest &request, HttpReply &reply)
{
    const auto identity = identityOf(ctx, request);
    if (!identity.ok())
        return sendStorageError(reply, errors::accessDenied(QStringLiteral("invalid JWT")));
    const QString bucket = request.arg(QStringLiteral("bucket"));
    const QString name = request.arg(QStringLiteral("path"));
    ApiTransaction tx(ctx.db, identity.who);
    // When the transaction did not start, no query runs and meta is a default PgResult.
    const auto meta = tx.started() ? tx.exec(kObjectMeta, {bucket.toUtf8(), name.toUtf8()}) : PgResult();
    // Committed right after the read, whatever its result; the file itself is read outside the
    // transaction.
    tx.commit();
    if (!meta.ok() || meta.rowCount() != 1)
        return sendStorageError(reply, errors::noSuchKey());
    sendObject(ctx, request, reply, bucket, name, meta);
}

// Both /authenticated/ and the bare /object/ GET are served as the caller by
// authenticatedDownload. POST and PUT on the bare path upload, and PUT always replaces.
const RouteModule storageModule("storage", [](BackendContext &ctx) {
    ctx.router.add("GET,HEAD", QStringLiteral("/storage/v1/object/public/{bucket}/{path*}"),
                   [&ctx](HttpRequest &rq, HttpReply &rp) { publicDownload(ctx, rq, rp); });
    ctx.router.add("GET,HEAD", QStringLiteral("/storage/v1/object/authenticated/{bucket}/{path*}"),
                   [&ctx](HttpRequest &rq, HttpReply &rp) { authenticatedDownload(ctx, rq, rp); });
    ctx.router.add("GET,HEAD", QStringLiteral("/storage/v1/object/{bucket}/{path*}"),
                   [&ctx](HttpRequest &rq, HttpReply &rp) { authenticatedDownload(ctx, rq, rp); });
    ctx.router.add("POST,PUT", QStringLiteral("/storage/v1/object/{bucket}/{path*}"),
                   [&ctx](HttpRequest &rq, HttpReply &rp) { upload(ctx, rq, rp); });
});
} // namespace

} // namespace vexo::backend
