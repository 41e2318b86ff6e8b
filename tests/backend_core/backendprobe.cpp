/*
 * Synchronous HTTP helpers for tests of the local backend. request goes through
 * QNetworkAccessManager and blocks on a signal spy; rawRequest writes HTTP/1.1 by hand over a TCP
 * socket and parses the reply itself. Both leave ProbeReply::status at 0 when no response arrives.
 * Sign-up and sign-in turn a 200 reply into a ProbeSession, and the admin helpers send the service
 * key as the bearer token.
 */
#include "backendprobe.h"

#include <QBuffer>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUrl>
#include <QUuid>

QByteArray ProbeReply::header(const QByteArray &name) const
{
    // Case-insensitive scan; the first matching header wins, and an absent one gives an empty
    // array.
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

vexo::Json ProbeReply::json() const
{
    // Parsed with exceptions turned off, so a body that is not JSON does not throw; field then
    // sees a non-object and returns empty.
    return vexo::Json::parse(body.toStdString(), nullptr, false);
}

QByteArray field(const ProbeReply &reply, const char *key)
{
    const auto json = reply.json();
    if (!json.is_object() || !json.contains(key))
        return {};
    const auto &value = json[key];
    // Non-string members come back as their JSON text, e.g. a number 400 gives "400".
    return QByteArray::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

BackendProbe::BackendProbe()
    : m_baseUrl(qEnvironmentVariable("VEXO_BACKEND_BASE_URL"))
    , m_anonKey(qgetenv("VEXO_BACKEND_ANON_KEY"))
    , m_serviceKey(qgetenv("VEXO_BACKEND_SERVICE_KEY"))
{
}

QString BackendProbe::missingSettings() const
{
    if (m_baseUrl.isEmpty() || m_anonKey.isEmpty() || m_serviceKey.isEmpty())
        return QStringLiteral("the backend settings are not in the environment; run through scripts/test "
                              "or eval \"$(scripts/backend start)\" first");
    return {};
}

ProbeReply BackendProbe::request(const QByteArray &method, const QString &path, const QByteArray &body,
                                 const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &bearer)
{
    QNetworkRequest req(QUrl(m_baseUrl + path));
    bool hasKey = false;
    bool hasType = false;
    // Caller headers win: the default apikey and Content-Type are added only when the caller did
    // not pass them, compared case-insensitively.
    for (const auto &h : headers) {
        req.setRawHeader(h.first, h.second);
        hasKey = hasKey || h.first.compare("apikey", Qt::CaseInsensitive) == 0;
        hasType = hasType || h.first.compare("content-type", Qt::CaseInsensitive) == 0;
    }
    if (!hasKey)
        req.setRawHeader("apikey", m_anonKey);
    if (!hasType && !body.isEmpty())
        req.setRawHeader("Content-Type", "application/json");
    if (!bearer.isEmpty())
        req.setRawHeader("Authorization", "Bearer " + bearer);
    QNetworkReply *reply = m_net.sendCustomRequest(req, method, body);
    // Waits up to 15 s in a local event loop; on timeout the reply is read as it stands, so status
    // is 0 when no HTTP status arrived.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(15000);
    ProbeReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll();
    out.headers = reply->rawHeaderPairs();
    reply->deleteLater();
    return out;
}

ProbeReply BackendProbe::rawRequest(const QByteArray &method, const QByteArray &target, const Headers &headers,
                                    const QByteArray &body)
{
    const QUrl base(m_baseUrl);
    QTcpSocket socket;
    socket.connectToHost(base.host(), quint16(base.port()));
    ProbeReply out;
    if (!socket.waitForConnected(5000))
        return out;
    // Connection: close plus an explicit Content-Length (0 for an empty body) keeps the exchange
    // to one request.
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: " + base.host().toUtf8() + "\r\nConnection: close\r\n";
    for (const auto &h : headers)
        request += h.first + ": " + h.second + "\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    socket.write(request);
    // Read until the announced body is complete (the server may keep the connection open).
    QByteArray response;
    qsizetype split = -1;
    qsizetype expected = -1;
    // Reads until the header end + 4 + Content-Length bytes are in, or 5 s pass without data; e.g.
    // headers ending at 120 with Content-Length 30 need 154 bytes.
    while (expected < 0 || response.size() < split + 4 + expected) {
        if (!socket.waitForReadyRead(5000))
            break;
        response += socket.readAll();
        split = response.indexOf("\r\n\r\n");
        if (split >= 0 && expected < 0) {
            const qsizetype at = response.toLower().indexOf("content-length:");
            // The length is only taken from within the header block; 15 is the length of
            // "content-length:", and no such header means a body of 0.
            expected = at >= 0 && at < split ? response.mid(at + 15, response.indexOf("\r\n", at) - at - 15).trimmed().toLongLong() : 0;
        }
    }
    // No complete header block: status stays 0, as for a transport failure.
    if (split < 0)
        return out;
    const QList<QByteArray> lines = response.left(split).split('\n');
    // The second space-separated word of the status line, e.g. 404 from "HTTP/1.1 404 Not Found".
    out.status = lines.value(0).split(' ').value(1).toInt();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            out.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    out.body = response.mid(split + 4);
    return out;
}

QString BackendProbe::uniqueEmail(const QString &tag)
{
    // Tag plus the first 12 hex digits of a random UUID, e.g. signup-<12 hex>@example.com.
    return QStringLiteral("%1-%2@example.com").arg(tag, QUuid::createUuid().toString(QUuid::Id128).left(12));
}

static ProbeSession sessionFrom(const ProbeReply &reply)
{
    const auto json = reply.json();
    // Anything but a 200 with an access_token gives an empty session; tests detect failure by the
    // empty token.
    if (reply.status != 200 || !json.is_object() || !json.contains("access_token"))
        return {};
    return {QByteArray::fromStdString(json["access_token"].get<std::string>()),
            QByteArray::fromStdString(json["refresh_token"].get<std::string>()),
            QByteArray::fromStdString(json["user"]["id"].get<std::string>())};
}

ProbeSession BackendProbe::signUp(const QString &email, const QString &password)
{
    const vexo::Json body = {{"email", email.toStdString()}, {"password", password.toStdString()}};
    return sessionFrom(request("POST", QStringLiteral("/auth/v1/signup"), QByteArray::fromStdString(body.dump())));
}

ProbeSession BackendProbe::signIn(const QString &email, const QString &password)
{
    const vexo::Json body = {{"email", email.toStdString()}, {"password", password.toStdString()}};
    return sessionFrom(request("POST", QStringLiteral("/auth/v1/token?grant_type=password"), QByteArray::fromStdString(body.dump())));
}

bool BackendProbe::setFaults(const vexo::Json &rules)
{
    return request("POST", QStringLiteral("/__admin/faults"), QByteArray::fromStdString(rules.dump()), {}, m_serviceKey).status == 200;
}

bool BackendProbe::clearFaults()
{
    // Success is 204 here but 200 for setFaults; any other status, including 0, gives false.
    return request("DELETE", QStringLiteral("/__admin/faults"), {}, {}, m_serviceKey).status == 204;
}

vexo::Json BackendProbe::configure(const vexo::Json &settings)
{
    return request("POST", QStringLiteral("/__admin/config"), QByteArray::fromStdString(settings.dump()), {}, m_serviceKey).json();
}

vexo::Json BackendProbe::takeRequestCounts()
{
    const ProbeReply reply = request("DELETE", QStringLiteral("/__admin/requests"), {}, {}, m_serviceKey);
    // A null Json marks a refused or failed request, distinct from an empty count object.
    return reply.status == 200 ? reply.json() : vexo::Json();
}
