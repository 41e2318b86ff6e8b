// The HTTP call layer: request building (encodings, content type, scheme), answer
// decoding, and the -1 outcomes, against a local socket that plays the server.

#include "app/settings.h"
#include "backend/api_requests/apicallresponse.h"
#include "backend/api_requests/apimanager.h"
#include "backend/api_requests/apiparams.h"
#include "backend/api_requests/preparedrequest.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace vexo;

namespace {

// Accepts connections on loopback; answers each complete request with `reply` (or never,
// when `reply` is empty) and keeps the raw requests it received.
class LoopbackServer : public QObject
{
public:
    // Starts listening at once on a port the system picks, and connects each accepted socket's
    // readyRead to onData, so requests are captured without any further call from the test.
    explicit LoopbackServer(QByteArray reply = {}) : m_reply(std::move(reply))
    {
        // Port 0 asks the system for a free port, and url() reads it back through serverPort().
        // Tests running at the same time therefore never share a fixed port.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection in one pass. nextPendingConnection returns null once
            // the queue is empty, which ends the loop.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_sockets.append(socket);
                // The lambda captures the socket, so onData can keep one buffer per connection.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
            }
        });
    }

    QString url(const QString &path = QStringLiteral("/")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    // One entry per complete request, exactly as received: the request line, the headers, the
    // blank line and the body.
    QList<QByteArray> requests;

private:
    // A request can arrive in several reads, so bytes collect per socket until the header block
    // has ended and the body has reached its Content-Length. For example, if "\r\n\r\n" starts at
    // index 100 and Content-Length is 11, the request counts only once 115 bytes are buffered.
    void onData(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // A request without a Content-Length header is treated as having no body, as a GET has.
        qsizetype length = 0;
        for (const QByteArray &line : buffer.left(headerEnd).split('\n')) {
            // The header name is matched in lower case, so any casing is accepted. mid(15) skips
            // the 15 characters of "content-length:".
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // The 4 is the length of "\r\n\r\n".
        if (buffer.size() < headerEnd + 4 + length)
            return;
        requests.append(buffer);
        // Clearing the buffer lets a later request on the same socket be parsed from its start.
        buffer.clear();
        // With an empty reply the request is still recorded but never answered. That gives the
        // silent server used to test the timeout.
        if (!m_reply.isEmpty()) {
            socket->write(m_reply);
            // The reply says "Connection: close", and the socket then closes after writing it.
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    QByteArray m_reply;
    QList<QTcpSocket *> m_sockets;
    // Holds the partial bytes of each connection until its request is complete.
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// Builds a raw HTTP/1.1 answer with the reason phrase "X" and an exact Content-Length. The
// Content-Type line is left out when contentType is empty; for example, httpReply(204, {}, {})
// gives a status line, "Content-Length: 0", "Connection: close" and an empty body.
QByteArray httpReply(int status, const QByteArray &contentType, const QByteArray &body)
{
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " X\r\n";
    if (!contentType.isEmpty())
        reply += "Content-Type: " + contentType + "\r\n";
    reply += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    return reply;
}

// The response once the call completes; status -999 marks a call that never completed.
ApiCallResponse await(QFuture<ApiCallResponse> future)
{
    // qWaitFor keeps the event loop turning, so the loopback server and the network code both make
    // progress while the test waits. After 10 seconds the status -999 makes the comparisons fail
    // instead of letting the test block.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000)) {
        ApiCallResponse hung;
        hung.statusCode = -999;
        return hung;
    }
    return future.result();
}

// Counts the lines that start with "name:", ignoring case, anywhere in the request, including the
// part headers and body lines of a multipart body.
int headerCount(const QByteArray &request, const QByteArray &name)
{
    int count = 0;
    for (const QByteArray &line : request.split('\n'))
        count += line.toLower().startsWith(name.toLower() + ':') ? 1 : 0;
    return count;
}

} // namespace

class TestApiLayer : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and sets the inactivity timeout back to 5000 ms, so a test that lowers
    // it does not affect the ones after it.
    void init()
    {
        AppSettings settings;
        settings.httpInactivityTimeoutMs = 5000;
        AppSettings::setCurrent(settings);
    }

    // Query encoding rules: keys and values are percent-encoded as UTF-8 URI components, a space
    // becomes %20 rather than '+', and the marks -_.!~*'() stay as they are. Pairs are joined with
    // '&' in the order given, and non-text values are written as JSON text. For example, é becomes
    // %C3%A9 and true becomes "true".
    void queryParamsAreUriComponents_data()
    {
        QTest::addColumn<Json>("params");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << Json{{"a", "1"}} << "a=1";
        QTest::newRow("marks kept") << Json{{"k", "-_.!~*'()"}} << "k=-_.!~*'()";
        QTest::newRow("reserved and non-ASCII")
            << Json{{"q", "a b&c=d/é?#+"}} << "q=a%20b%26c%3Dd%2F%C3%A9%3F%23%2B";
        QTest::newRow("key encoded, order kept")
            << Json{{"z z", "1"}, {"a", "2"}} << "z%20z=1&a=2";
        QTest::newRow("non-text values") << Json{{"n", 3}, {"d", 1.5}, {"b", true}, {"x", nullptr}}
                                         << "n=3&d=1.5&b=true&x=null";
    }
    void queryParamsAreUriComponents()
    {
        QFETCH(Json, params);
        QFETCH(QString, expected);
        ApiParams list;
        for (const auto &item : params.items())
            list.append({QString::fromStdString(item.key()), item.value()});
        QCOMPARE(asQueryParams(list), expected);
    }

    // For each body type, these rows give the bytes sent, the number of headers afterwards and the
    // Content-Type. A JSON body is sent unchanged; without one, the params are serialized as a
    // JSON object. A form body encodes the params like a query string, and text is sent as UTF-8
    // (olá becomes ol\xc3\xa1). NONE ignores the body and adds no header.
    void createBodySetsContentTypeOnce_data()
    {
        QTest::addColumn<int>("bodyType");
        QTest::addColumn<ApiHeaders>("headers");
        QTest::addColumn<std::optional<QString>>("body");
        QTest::addColumn<QString>("expectedContentType");
        QTest::addColumn<QByteArray>("expectedBody");
        QTest::addColumn<int>("expectedHeaderCount");
        const ApiHeaders none;
        const ApiHeaders own{{QStringLiteral("content-type"), QStringLiteral("application/json")}};
        QTest::newRow("json") << int(BodyType::JSON) << none << std::optional<QString>(QStringLiteral("{}"))
                              << "application/json" << QByteArray("{}") << 1;
        // A Content-Type already present in lower case keeps the header count at 1. Lookup is
        // case-insensitive and no second header is added.
        QTest::newRow("json, header already set in lower case")
            << int(BodyType::JSON) << own << std::optional<QString>(QStringLiteral("{}"))
            << "application/json" << QByteArray("{}") << 1;
        QTest::newRow("json from params") << int(BodyType::JSON) << none << std::optional<QString>()
                                          << "application/json" << QByteArray(R"({"a":1,"b":"x y"})") << 1;
        QTest::newRow("text") << int(BodyType::TEXT) << none << std::optional<QString>(QStringLiteral("olá"))
                              << "text/plain" << QByteArray("ol\xc3\xa1") << 1;
        QTest::newRow("form") << int(BodyType::X_WWW_FORM_URL_ENCODED) << none << std::optional<QString>()
                              << "application/x-www-form-urlencoded" << QByteArray("a=1&b=x%20y") << 1;
        QTest::newRow("none") << int(BodyType::NONE) << none << std::optional<QString>(QStringLiteral("ignored"))
                              << QString() << QByteArray() << 0;
    }
    void createBodySetsContentTypeOnce()
    {
        QFETCH(int, bodyType);
        QFETCH(ApiHeaders, headers);
        QFETCH(std::optional<QString>, body);
        QFETCH(QString, expectedContentType);
        QFETCH(QByteArray, expectedBody);
        QFETCH(int, expectedHeaderCount);
        const ApiParams params{{QStringLiteral("a"), 1}, {QStringLiteral("b"), "x y"}};
        // headers is passed as a local copy that createBody may extend, which is why its size is
        // checked afterwards.
        const auto sent = createBody(headers, params, body, static_cast<BodyType>(bodyType));
        // A missing body is compared as empty bytes, so the NONE row expects an empty QByteArray.
        QCOMPARE(sent.value_or(QByteArray()), expectedBody);
        QCOMPARE(headers.size(), expectedHeaderCount);
        QCOMPARE(headerValue(headers, u"Content-Type").value_or(QString()), expectedContentType);
    }

    void finalAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no scheme") << "example.com/x" << int(ApiCallType::GET) << "https://example.com/x?p=1";
        QTest::newRow("http kept") << "http://example.com/x" << int(ApiCallType::GET) << "http://example.com/x?p=1";
        QTest::newRow("https kept") << "https://example.com/x" << int(ApiCallType::DELETE) << "https://example.com/x?p=1";
        QTest::newRow("query appended with &") << "http://e.com/x?a=b" << int(ApiCallType::GET) << "http://e.com/x?a=b&p=1";
        QTest::newRow("empty query") << "http://e.com/x?" << int(ApiCallType::GET) << "http://e.com/x?p=1";
        QTest::newRow("post keeps params out of the address")
            << "e.com/x" << int(ApiCallType::POST) << "https://e.com/x";
    }
    void finalAddress()
    {
        QFETCH(QString, url);
        QFETCH(int, method);
        QFETCH(QString, expected);
        // The fields are the call name, the method, the URL, no headers, one param p=1, a JSON
        // body type and no body text.
        ApiCallOptions options{QStringLiteral("t"), static_cast<ApiCallType>(method), url, {},
                               {{QStringLiteral("p"), 1}}, BodyType::JSON, std::nullopt};
        const PrepareResult prepared = prepareRequest(options);
        // An empty request means preparation failed, and its error text is printed with the
        // failure.
        QVERIFY2(prepared.request, qPrintable(prepared.error));
        QCOMPARE(prepared.request->url.toString(), expected);
    }

    // A charset named in the Content-Type wins, whether quoted or in any case. Without one,
    // application/json and +json types default to UTF-8, while other types and a missing type use
    // Latin-1. An unknown charset also falls back to Latin-1. Every row decodes to the same "Nú".
    void decodesWithTheAnswersCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        const QByteArray utf8 = "N\xc3\xba";   // "Nú" in UTF-8
        const QByteArray latin1 = "N\xfa";     // "Nú" in ISO-8859-1
        QTest::newRow("json without charset is UTF-8") << QByteArray("application/json") << utf8 << "Nú";
        QTest::newRow("+json without charset is UTF-8") << QByteArray("application/problem+json") << utf8 << "Nú";
        QTest::newRow("text without charset is Latin-1") << QByteArray("text/plain") << latin1 << "Nú";
        QTest::newRow("no content type is Latin-1") << QByteArray() << latin1 << "Nú";
        QTest::newRow("charset named") << QByteArray("text/html; charset=UTF-8") << utf8 << "Nú";
        QTest::newRow("quoted charset") << QByteArray("text/plain;charset=\"utf-8\"") << utf8 << "Nú";
        QTest::newRow("json with Latin-1 named") << QByteArray("application/json; charset=ISO-8859-1") << latin1 << "Nú";
        QTest::newRow("unknown charset is Latin-1") << QByteArray("text/plain; charset=x-nonesuch") << latin1 << "Nú";
    }
    void decodesWithTheAnswersCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QCOMPARE(decodeBodyText(contentType, body), expected);
    }

    // A response with no JSON renders as "null", a JSON string renders as its text without quotes,
    // and any other JSON is dumped compactly with no spaces.
    void bodyTextWithoutAnAnswer()
    {
        QCOMPARE(ApiCallResponse::failure().bodyText(), QStringLiteral("null"));
        ApiCallResponse text;
        text.jsonBody = Json("plain");
        QCOMPARE(text.bodyText(), QStringLiteral("plain"));
        ApiCallResponse object;
        object.jsonBody = Json{{"a", 1}};
        QCOMPARE(object.bodyText(), QStringLiteral(R"({"a":1})"));
    }

    void answerIsDecoded_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hasJson");
        QTest::addColumn<QString>("bodyText");
        QTest::newRow("json, UTF-8 without charset")
            << httpReply(201, "application/json", R"({"result":"N\u00famero", "x":"Não"})")
            << 201 << true << QStringLiteral(R"({"result":"N\u00famero", "x":"Não"})");
        QTest::newRow("error status with a non-JSON body")
            << httpReply(404, "text/plain", "sem rota") << 404 << false << QStringLiteral("sem rota");
        QTest::newRow("empty body") << httpReply(204, {}, {}) << 204 << false << QString();
    }
    void answerIsDecoded()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(bool, hasJson);
        QFETCH(QString, bodyText);
        LoopbackServer server(reply);
        // The caller supplies its own Content-Type and a body containing é, with no params.
        const ApiCallResponse response = await(ApiManager::instance().makeApiCall(
            QStringLiteral("t"), server.url(QStringLiteral("/rpc")), ApiCallType::POST,
            {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}}, {},
            QStringLiteral(R"({"a": "é"})"), BodyType::JSON));
        QCOMPARE(response.statusCode, status);
        // For these rows, 201 and 204 count as success and 404 does not.
        QCOMPARE(response.succeeded(), status < 300);
        QCOMPARE(response.jsonBody.has_value(), hasJson);
        QCOMPARE(response.bodyText(), bodyText);
        if (hasJson)
            QCOMPARE(response.jsonBody->at("x").get<std::string>(), std::string("Não"));

        QCOMPARE(server.requests.size(), 1);
        const QByteArray request = server.requests.first();
        QVERIFY(request.startsWith("POST /rpc HTTP/1.1\r\n"));
        // The caller's Content-Type is the only one on the wire, so sending adds no duplicate.
        QCOMPARE(headerCount(request, "Content-Type"), 1);
        // The body follows the blank line directly and is encoded as UTF-8, so é is sent as the
        // bytes C3 A9.
        QVERIFY(request.endsWith("\r\n\r\n{\"a\": \"\xc3\xa9\"}"));
    }

    // Each text param and each file in a list becomes its own part, and every file in the list
    // reuses the list's field name. A quoted value is sent as it is. A .png file gets
    // "Content-Type: image/png", while a file with an unknown extension gets no Content-Type line,
    // which is why the count is exactly 2.
    void multipartCarriesFieldsAndFiles()
    {
        LoopbackServer server(httpReply(200, "application/json", "{}"));
        UploadedFile photo;
        photo.name = QStringLiteral("perfil.png");
        photo.bytes = QByteArray("\x89PNG\r\n", 6);
        UploadedFile unknown;
        unknown.name = QStringLiteral("dados.semtipo");
        unknown.bytes = "abc";
        const ApiParams params{{QStringLiteral("nome"), "Ana \"A\""},
                               {QStringLiteral("fotos"), QList<UploadedFile>{photo, unknown}}};
        const ApiCallResponse response = await(ApiManager::instance().makeApiCall(
            QStringLiteral("t"), server.url(QStringLiteral("/up")), ApiCallType::PUT, {}, params,
            std::nullopt, BodyType::MULTIPART));
        QCOMPARE(response.statusCode, 200);
        QCOMPARE(server.requests.size(), 1);
        const QByteArray request = server.requests.first();
        QVERIFY(request.startsWith("PUT /up HTTP/1.1\r\n"));
        QVERIFY(request.contains("Content-Type: multipart/form-data; boundary="));
        QCOMPARE(headerCount(request, "Content-Type"), 2); // the request's and the PNG part's
        QVERIFY(request.contains("Content-Disposition: form-data; name=\"nome\"\r\n\r\nAna \"A\"\r\n"));
        QVERIFY(request.contains("Content-Disposition: form-data; name=\"fotos\"; filename=\"perfil.png\"\r\n"
                                 "Content-Type: image/png\r\n\r\n\x89PNG\r\n"));
        QVERIFY(request.contains("Content-Disposition: form-data; name=\"fotos\"; filename=\"dados.semtipo\"\r\n\r\nabc"));
    }

    // Inputs that cannot be sent: an address without a host, a header value containing CR LF, and
    // a header name containing a space.
    void noAnswerIsMinusOne_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<ApiHeaders>("headers");
        QTest::newRow("no host") << "http://" << ApiHeaders();
        QTest::newRow("line break in a header value")
            << "http://127.0.0.1:9/" << ApiHeaders{{QStringLiteral("X-A"), QStringLiteral("a\r\nX-B: b")}};
        QTest::newRow("bad header name") << "http://127.0.0.1:9/" << ApiHeaders{{QStringLiteral("a b"), QStringLiteral("c")}};
    }
    void noAnswerIsMinusOne()
    {
        QFETCH(QString, url);
        QFETCH(ApiHeaders, headers);
        QFuture<ApiCallResponse> future =
            ApiManager::instance().makeApiCall(QStringLiteral("t"), url, ApiCallType::GET, headers);
        // Completes later, never inside the call: a caller's continuation must not run
        // before the caller has finished setting up.
        QVERIFY(!future.isFinished());
        const ApiCallResponse response = await(future);
        // A call that got no answer has status -1, no parsed JSON and no raw reply, and its
        // bodyText is the same "null" as ApiCallResponse::failure().
        QCOMPARE(response.statusCode, -1);
        QVERIFY(!response.jsonBody);
        QVERIFY(!response.raw);
        QCOMPARE(response.bodyText(), QStringLiteral("null"));
    }

    void refusedConnectionIsMinusOne()
    {
        // The probe takes a free port and releases it when the block ends, so the call is expected
        // to find nothing listening there and be refused.
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        const ApiCallResponse response = await(ApiManager::instance().makeApiCall(
            QStringLiteral("t"), QStringLiteral("http://127.0.0.1:%1/").arg(port), ApiCallType::GET));
        QCOMPARE(response.statusCode, -1);
        QCOMPARE(response.bodyText(), QStringLiteral("null"));
    }

    void silentServerTimesOutAsMinusOne()
    {
        // A 300 ms inactivity timeout keeps the test short; init restores 5000 ms for the next
        // test.
        AppSettings settings;
        settings.httpInactivityTimeoutMs = 300;
        AppSettings::setCurrent(settings);
        LoopbackServer silent; // accepts, reads, never answers
        const ApiCallResponse response = await(ApiManager::instance().makeApiCall(
            QStringLiteral("t"), silent.url(), ApiCallType::POST, {}, {}, QStringLiteral("{}"),
            BodyType::JSON));
        // Exactly one recorded request shows the whole request was sent before the client gave up
        // waiting for the answer.
        QCOMPARE(silent.requests.size(), 1);
        QCOMPARE(response.statusCode, -1);
    }
};

// Runs the tests under a QCoreApplication, with no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestApiLayer)
#include "tst_apilayer.moc"
