// /storage/v1 against the running local backend: stored headers for raw and multipart
// uploads, the duplicate rule, refused object names and the error bodies.

#include "backendprobe.h"

#include <QTest>
#include <QUuid>

// Each slot drives the running backend through probe. The user is signed up once in initTestCase,
// and its access token is the bearer for every signed-in request. Every object gets a fresh name,
// so slots never collide with each other or with earlier runs under the duplicate rule.
class TstBackendStorage : public QObject
{
    Q_OBJECT

private:
    BackendProbe probe;
    ProbeSession user;

    // QUuid::Id128 gives 32 hex digits with no braces or hyphens, so a name looks like tests/<32
    // hex digits>.bin.
    static QString uniqueName(const QString &suffix)
    {
        return QStringLiteral("tests/%1%2").arg(QUuid::createUuid().toString(QUuid::Id128), suffix);
    }
    // Posts body to the bucket's object path, with name appended as given and not percent-encoded
    // here.
    ProbeReply upload(const QString &name, const QByteArray &body, const Headers &headers, const QByteArray &bearer)
    {
        return probe.request("POST", QStringLiteral("/storage/v1/object/ridevozovu/") + name, body, headers, bearer);
    }
    // Reads through the public object path, passing an empty body, an empty apikey header and no
    // bearer argument.
    ProbeReply download(const QString &name)
    {
        return probe.request("GET", QStringLiteral("/storage/v1/object/public/ridevozovu/") + name, {}, {{"apikey", ""}});
    }

private slots:
    void initTestCase()
    {
        // Missing settings fail the whole run with the text probe reports, before any request is
        // made.
        if (!probe.missingSettings().isEmpty())
            QFAIL(qPrintable(probe.missingSettings()));
        user = probe.signUp(BackendProbe::uniqueEmail(QStringLiteral("storage")));
        QVERIFY(!user.accessToken.isEmpty());
    }

    void storedHeaders_data()
    {
        QTest::addColumn<bool>("multipart");
        QTest::addColumn<QByteArray>("cacheSetting"); // header value (raw) or form field (multipart)
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("storedCache");
        QTest::addColumn<QByteArray>("storedType");
        // A raw upload keeps the Cache-Control header as sent. The multipart cacheControl field is
        // seconds, so 3600 is stored as max-age=3600. With neither set, both forms fall back to
        // no-cache and application/octet-stream.
        QTest::newRow("raw with cache header") << false << QByteArray("max-age=3600") << QByteArray("image/png")
                                               << QByteArray("max-age=3600") << QByteArray("image/png");
        QTest::newRow("raw without") << false << QByteArray() << QByteArray() << QByteArray("no-cache")
                                     << QByteArray("application/octet-stream");
        QTest::newRow("multipart with cacheControl") << true << QByteArray("3600") << QByteArray("image/jpeg")
                                                     << QByteArray("max-age=3600") << QByteArray("image/jpeg");
        QTest::newRow("multipart without") << true << QByteArray() << QByteArray() << QByteArray("no-cache")
                                           << QByteArray("application/octet-stream");
    }
    void storedHeaders()
    {
        QFETCH(bool, multipart);
        QFETCH(QByteArray, cacheSetting);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, storedCache);
        QFETCH(QByteArray, storedType);
        // The explicit length 16 keeps the embedded NUL and the bytes after it, where the C-string
        // constructor would stop.
        const QByteArray bytes("\x89PNG\r\n\x1a\n\0\x01binary", 16);
        const QString name = uniqueName(QStringLiteral(".bin"));
        QByteArray body;
        Headers headers;
        if (multipart) {
            const QByteArray boundary = "----vexo-boundary";
            // The cacheControl field goes before the file part and is left out entirely when the
            // row has no setting.
            if (!cacheSetting.isEmpty())
                body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n" + cacheSetting + "\r\n";
            // The file part has an empty field name and, only when the row gives one, its own
            // Content-Type line. The request's Content-Type carries just the boundary.
            body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"\"; filename=\"f.bin\"\r\n";
            if (!contentType.isEmpty())
                body += "Content-Type: " + contentType + "\r\n";
            body += "\r\n" + bytes + "\r\n--" + boundary + "--\r\n";
            headers = {{"Content-Type", "multipart/form-data; boundary=" + boundary}};
        } else {
            body = bytes;
            // An empty content type is sent as a single space rather than dropped, and the raw
            // without row then expects application/octet-stream back.
            headers = {{"Content-Type", contentType.isEmpty() ? QByteArray(" ") : contentType}};
            if (!cacheSetting.isEmpty())
                headers.append({"Cache-Control", cacheSetting});
        }
        const auto up = upload(name, body, headers, user.accessToken);
        QCOMPARE(up.status, 200);
        // The returned Key is bucket/name, for example ridevozovu/tests/<hex>.bin.
        QCOMPARE(field(up, "Key"), (QStringLiteral("ridevozovu/") + name).toUtf8());
        QVERIFY(!field(up, "Id").isEmpty());

        const auto down = download(name);
        QCOMPARE(down.status, 200);
        // The download must return all 16 bytes untouched, NUL included.
        QCOMPARE(down.body, bytes);
        QCOMPARE(down.header("Content-Type"), storedType);
        QCOMPARE(down.header("Cache-Control"), storedCache);
    }

    void duplicateNeedsUpsert()
    {
        const QString name = uniqueName(QStringLiteral(".txt"));
        const Headers text = {{"Content-Type", "text/plain"}};
        QCOMPARE(upload(name, "first", text, user.accessToken).status, 200);

        const auto again = upload(name, "second", text, user.accessToken);
        // A duplicate answers HTTP 400, and the 409 appears only as a string inside the JSON body.
        QCOMPARE(again.status, 400);
        QCOMPARE_JSON(again.json(), (vexo::Json{{"statusCode", "409"}, {"code", "KeyAlreadyExists"}, {"error", "Duplicate"},
                                                {"message", "The resource already exists"}}));
        // The refused second upload leaves the first body in place.
        QCOMPARE(download(name).body, QByteArray("first"));

        // With x-upsert set to true, the same name can be overwritten, and the download then
        // returns third.
        QCOMPARE(upload(name, "third", {{"Content-Type", "text/plain"}, {"x-upsert", "true"}}, user.accessToken).status, 200);
        QCOMPARE(download(name).body, QByteArray("third"));
    }

    void refusedNames_data()
    {
        QTest::addColumn<QString>("encodedName");
        // Names are given already percent-encoded. The rows cover a parent step, its encoded
        // forms, a dot segment, an encoded NUL and encoded backslashes.
        QTest::newRow("parent") << "../keys.json";
        QTest::newRow("encoded parent") << "%2e%2e/keys.json";
        QTest::newRow("parent inside a segment") << "a%2F..%2F..%2F..%2Fkeys.json";
        QTest::newRow("dot segment") << "a/./b";
        QTest::newRow("NUL") << "a%00b";
        QTest::newRow("backslash") << "a%5C..%5Cb";
    }
    void refusedNames()
    {
        QFETCH(QString, encodedName);
        // rawRequest takes the path as bytes and the headers in full, so apikey, bearer and
        // Content-Type are set here by hand. The body is the single byte x.
        const auto reply = probe.rawRequest("POST", "/storage/v1/object/ridevozovu/" + encodedName.toUtf8(),
                                            {{"apikey", probe.anonKey()}, {"Authorization", "Bearer " + user.accessToken},
                                             {"Content-Type", "text/plain"}}, "x");
        // Every refused name answers HTTP 400 with code InvalidKey in the body.
        QCOMPARE(reply.status, 400);
        QCOMPARE(field(reply, "code"), QByteArray("InvalidKey"));
    }

    void errors_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("statusCode");
        QTest::addColumn<QByteArray>("code");
        // Both failures answer HTTP 400. The statusCode column is the string the body carries: 404
        // for an unknown bucket and 403 for an upload without a user token.
        QTest::newRow("missing bucket") << "/storage/v1/object/no-such-bucket/a.txt" << true << QByteArray("404") << QByteArray("NoSuchBucket");
        QTest::newRow("anonymous upload") << "/storage/v1/object/ridevozovu/anon.txt" << false << QByteArray("403") << QByteArray("AccessDenied");
    }
    void errors()
    {
        QFETCH(QString, path);
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, statusCode);
        QFETCH(QByteArray, code);
        // When signedIn is false, an empty bearer is passed.
        const auto reply = probe.request("POST", path, "x", {{"Content-Type", "text/plain"}}, signedIn ? user.accessToken : QByteArray());
        QCOMPARE(reply.status, 400);
        QCOMPARE(field(reply, "statusCode"), statusCode);
        QCOMPARE(field(reply, "code"), code);
    }

    void missingObject()
    {
        // The name is freshly random and never uploaded, so the object cannot exist. The miss also
        // comes back as HTTP 400, with 404 in the body.
        const auto reply = download(uniqueName(QStringLiteral(".none")));
        QCOMPARE(reply.status, 400);
        QCOMPARE(field(reply, "statusCode"), QByteArray("404"));
    }
};

QTEST_GUILESS_MAIN(TstBackendStorage)
#include "tst_backend_storage.moc"
