/*
 * Runs a loopback HTTP server for the tests and files each request it receives under a key,
 * answering from a table of scripted replies looked up by that key at the moment the request
 * arrives. The constructor installs one catch-all handler, starts listening on a port the system
 * picks and rewrites the process-wide AppSettings so every client URL points at that port. The
 * destructor restores the settings it saw on construction, so backends must be destroyed in the
 * reverse order of their creation. clear() forgets the recorded and unexpected requests but keeps
 * the scripted answers.
 */
#include "scriptedbackend.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QUrlQuery>

namespace vexo::test {

Json RecordedRequest::json() const
{
    // Parsing without exceptions gives a discarded value for a body that is empty or not JSON;
    // that case is returned as a null Json instead.
    Json parsed = Json::parse(body.toStdString(), nullptr, false);
    return parsed.is_discarded() ? Json() : parsed;
}

ScriptedBackend::ScriptedBackend()
    : m_previous(AppSettings::current())
{
    // No routes are registered, so every request lands in this handler. It is recorded before the
    // lookup, so unscripted requests are counted too.
    m_server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        RecordedRequest recorded;
        // The method is stored as the enum's key name rather than its number.
        recorded.method = QString::fromLatin1(QMetaEnum::fromType<QHttpServerRequest::Method>()
                                                  .valueToKey(int(request.method())));
        recorded.path = request.url().path();
        recorded.query = request.url().query(QUrl::FullyDecoded);
        recorded.body = request.body();
        m_requests.append(recorded);
        const QString key = keyOf(recorded);
        const auto it = m_answers.constFind(key);
        if (it == m_answers.constEnd()) {
            // Filed as "method key" text, for example a POST to the debtors data set. The tests'
            // cleanup fails on any entry here.
            m_unexpected.append(recorded.method + QLatin1Char(' ') + key);
            responder.write(QByteArray("{\"message\":\"not scripted\"}"), "application/json",
                            QHttpServerResponder::StatusCode::NotFound);
            return;
        }
        responder.write(it->body, "application/json", QHttpServerResponder::StatusCode(it->status));
    });
    // Port 0 lets the system choose a free port, and listen() returns the one chosen.
    const quint16 port = m_server.listen(QHostAddress::LocalHost, 0);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);

    // Starts from a copy of the saved settings so that fields not overridden keep their values.
    AppSettings settings = m_previous;
    settings.backendBaseUrl = base;
    settings.backendAnonKey = QStringLiteral("anon-key-for-tests");
    settings.gatewayBaseUrl = base + QStringLiteral("/gateway/");
    settings.reportBaseUrl = base + QStringLiteral("/rel/");
    settings.automationWebhookUrl = base + kWebhook;
    settings.gatewayToken = QStringLiteral("gateway-token-for-tests");
    settings.whatsappLinkBaseUrl = QStringLiteral("https://wa.me/");
    settings.problems.clear();
    AppSettings::setCurrent(settings);
}

ScriptedBackend::~ScriptedBackend()
{
    AppSettings::setCurrent(m_previous);
}

void ScriptedBackend::answer(const QString &key, int status, const QByteArray &body)
{
    m_answers.insert(key, {status, body});
}

QString ScriptedBackend::keyOf(const RecordedRequest &request)
{
    // One RPC path serves several data sets, chosen by "rotaapi" in the body, so the key appends
    // it. For example, a body of {"rotaapi":"FINANCEIROstatuscob"} files the request under
    // kStatuses. Without a string "rotaapi", the bare path is the key.
    if (request.path.endsWith(QLatin1String("/rpc/buscardados"))) {
        const Json body = request.json();
        if (body.is_object() && body.contains("rotaapi") && body["rotaapi"].is_string())
            return request.path + QLatin1Char('#') + QString::fromStdString(body["rotaapi"].get<std::string>());
    }
    return request.path;
}

// Keys are recomputed and every request is scanned on each call, so count() costs one full pass.
QList<RecordedRequest> ScriptedBackend::requestsTo(const QString &key) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest &request : m_requests) {
        if (keyOf(request) == key)
            matching.append(request);
    }
    return matching;
}

QStringList ScriptedBackend::keys() const
{
    QStringList all;
    for (const RecordedRequest &request : m_requests)
        all.append(keyOf(request));
    return all;
}

void ScriptedBackend::clear()
{
    m_requests.clear();
    m_unexpected.clear();
}

} // namespace vexo::test
