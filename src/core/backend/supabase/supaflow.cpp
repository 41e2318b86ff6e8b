/*
 * Provides the one backend client. Auth state changes feed the realtime token, and initialize
 * configures both sub-clients before restoring the session. send adds the current credentials to
 * each request and, on a 401, refreshes and retries once.
 */
#include "backend/supabase/supaflow.h"

#include "backend/supabase/futureutil.h"

#include <QCoreApplication>

namespace vexo {

SupaFlow &SupaFlow::instance()
{
    // Created on first call, with the application object of that moment as parent.
    static SupaFlow *flow = new SupaFlow;
    return *flow;
}

SupaFlow::SupaFlow()
    : QObject(QCoreApplication::instance())
    , m_auth(this)
    , m_realtime(this)
{
    // The realtime channels must carry the token of the current session.
    connect(&m_auth, &SupabaseAuthClient::stateChanged, this, [this](const SupabaseAuthClient::State &state) {
        // With no session, the channel falls back to the anon key stored by initialize.
        m_realtime.setAccessToken(state.session ? state.session->accessToken : m_anonKey);
    });
}

QFuture<void> SupaFlow::initialize(const QString &baseUrl, const QString &anonKey)
{
    QString trimmed = baseUrl;
    // Trailing slashes are cut so that serviceUrl can append "/rest/v1/..." without making a
    // double slash.
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    m_baseUrl = QUrl(trimmed);
    m_anonKey = anonKey;
    m_auth.configure(m_baseUrl, anonKey);
    m_realtime.configure(m_baseUrl, anonKey);
    m_initialized = true;
    // Restoring comes last because it may refresh over the network, which needs the URL and key
    // already set.
    return m_auth.restoreSession();
}

QUrl SupaFlow::serviceUrl(const QString &servicePath) const
{
    QUrl url = m_baseUrl;
    // Appends to the base path rather than replacing it: the base path "/api" plus
    // "/rest/v1/usuarios" gives "/api/rest/v1/usuarios".
    url.setPath(m_baseUrl.path() + servicePath);
    return url;
}

QFuture<HttpResponse> SupaFlow::sendOnce(QNetworkRequest request, const QByteArray &method, const QByteArray &body)
{
    request.setRawHeader("apikey", m_anonKey.toUtf8());
    // The token is read at send time, so a resend after a refresh carries the new access token.
    request.setRawHeader("Authorization", "Bearer " + m_auth.bearerToken().toUtf8());
    return sendHttp(request, method, body);
}

QFuture<HttpResponse> SupaFlow::send(const QNetworkRequest &request, const QByteArray &method, const QByteArray &body)
{
    auto promise = makeSharedPromise<HttpResponse>();
    const bool hadSession = m_auth.currentSession().has_value();
    observeFuture(sendOnce(request, method, body), this,
        [this, promise, request, method, body, hadSession](const HttpResponse &first) {
            // A 401 is retried only when a session existed at send time and still exists now. An
            // anonymous request keeps its 401.
            if (first.status != 401 || !hadSession || !m_auth.currentSession()) {
                resolvePromise(promise, first);
                return;
            }
            observeFuture(m_auth.refreshSession(), this,
                [this, promise, request, method, body](const AuthSession &) {
                    // The retry's response is passed on whatever it is, so a second 401 does not
                    // trigger another refresh.
                    forwardFuture(sendOnce(request, method, body), this, promise);
                },
                [promise, first](std::exception_ptr) { resolvePromise(promise, first); });
        },
        [promise](std::exception_ptr error) { rejectPromise(promise, error); });
    return promise->future();
}

} // namespace vexo
