/*
 * Manages the signed-in session against the auth endpoints. Sign-in and sign-up post credentials
 * and adopt the returned session, refreshSession trades the refresh token for a new one, and
 * signOut ends the session locally before telling the server. Adopted sessions are written to the
 * credential store and read back by restoreSession, which refreshes an expiring saved session
 * before resolving. A generation counter is bumped by sign-in, sign-up, sign-out, restore and
 * forget; answers that started under an older generation are not adopted. stateChanged reports
 * each change, and a single-shot timer drives the next automatic refresh.
 */
#include "backend/supabase/supabaseauthclient.h"

#include "app/credentialstore.h"
#include "app/logredaction.h"
#include "backend/supabase/futureutil.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcAuth, "vexo.auth")

namespace vexo {
namespace {

QByteArray jsonBytes(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

Json parseBody(const QByteArray &body)
{
    return Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
}

bool endsSession(const BackendError &error)
{
    // 429 is a rate limit, not a verdict on the token.
    return error.httpStatus() >= 400 && error.httpStatus() < 500 && error.httpStatus() != 429;
}

} // namespace

SupabaseAuthClient::SupabaseAuthClient(QObject *parent)
    : QObject(parent)
{
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &SupabaseAuthClient::onRefreshTimer);
}

void SupabaseAuthClient::configure(const QUrl &baseUrl, const QString &anonKey)
{
    m_baseUrl = baseUrl;
    m_anonKey = anonKey;
    registerSecret(anonKey);
}

QString SupabaseAuthClient::bearerToken() const
{
    // When no one is signed in, requests carry the anon key as their bearer.
    return m_session ? m_session->accessToken : m_anonKey;
}

QNetworkRequest SupabaseAuthClient::authRequest(const QString &pathAndQuery, const QString &bearer) const
{
    QUrl url = m_baseUrl;
    const int query = pathAndQuery.indexOf(QLatin1Char('?'));
    // The path is split at '?'. For example, "/token?grant_type=password" gives path
    // "/auth/v1/token" after the base path and query "grant_type=password". Without '?', left(-1)
    // keeps the whole string and no query is set.
    url.setPath(m_baseUrl.path() + QStringLiteral("/auth/v1") + pathAndQuery.left(query));
    if (query >= 0)
        url.setQuery(pathAndQuery.mid(query + 1));
    QNetworkRequest request(url);
    request.setRawHeader("apikey", m_anonKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    request.setRawHeader("X-Supabase-Api-Version", "2024-01-01");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return request;
}

QFuture<void> SupabaseAuthClient::restoreSession()
{
    auto promise = makeSharedPromise<void>();
    CredentialStore::instance().read(sessionStoreKey(), this, [this, promise](const CredentialStore::ReadResult &read) {
        std::optional<AuthSession> saved;
        if (read.ok())
            saved = AuthSession::fromStoredText(read.value);
        else if (read.status != CredentialStore::Status::NotFound)
            qCWarning(lcAuth).noquote() << "saved session unreadable:" << CredentialStore::describe(read.status);
        if (read.ok() && !saved)
            qCWarning(lcAuth) << "saved session is malformed; starting signed out";

        if (!saved) {
            m_session.reset();
            emitState(Event::InitialSession);
            resolvePromise(promise);
            return;
        }
        registerSecret(saved->accessToken);
        registerSecret(saved->refreshToken);
        m_session = saved;
        // The bump makes any sign-in or refresh started before the restore stale, so its answer
        // will not replace this session.
        ++m_sessionGeneration;
        // A token that expires within 10 seconds counts as expired, so it is refreshed before the
        // first screens use it.
        if (!m_session->isExpiredAt(QDateTime::currentDateTimeUtc().addSecs(10))) {
            scheduleRefresh();
            emitState(Event::InitialSession);
            resolvePromise(promise);
            return;
        }
        // An expired access token would make the first screens fail: refresh first, but do
        // not hold the start-up longer than restoreWaitMs.
        m_restorePromise = promise;
        // The start-up promise resolves on whichever comes first: the wait timer, or the refresh
        // ending through adoptSession, endSession or the retry path. The second one finds no
        // pending promise and does nothing.
        QTimer::singleShot(m_restoreWaitMs, this, [this] { finishRestoreIfPending(); });
        refreshSession();
    });
    return promise->future();
}

void SupabaseAuthClient::finishRestoreIfPending()
{
    if (!m_restorePromise)
        return;
    // The field is cleared before emitting, so adoptSession and endSession stop routing through
    // the restore path.
    auto promise = std::exchange(m_restorePromise, nullptr);
    emitState(Event::InitialSession);
    resolvePromise(promise);
}

QFuture<SupabaseAuthClient::AuthResponse>
SupabaseAuthClient::postForSession(const QString &pathAndQuery, const Json &body, Event event)
{
    auto promise = makeSharedPromise<AuthResponse>();
    // The bump makes this request current. A refresh or an earlier sign-in that answers later will
    // no longer adopt its session.
    const quint64 generation = ++m_sessionGeneration;
    observeFuture(sendHttp(authRequest(pathAndQuery, m_anonKey), "POST", jsonBytes(body)), this,
        [this, promise, event, generation](const HttpResponse &response) {
            if (!response.succeeded()) {
                rejectPromiseWith(promise, authErrorFrom(response));
                return;
            }
            const Json json = parseBody(response.body);
            AuthResponse answer;
            answer.session = AuthSession::fromJson(json, QDateTime::currentDateTimeUtc());
            // When the body holds no session, the top-level JSON is read as the user. A body that
            // is neither a session nor a user rejects below.
            answer.user = answer.session ? std::optional(answer.session->user)
                                         : SupabaseUserRecord::fromJson(json);
            if (!answer.user) {
                rejectPromiseWith(promise, BackendError(BackendError::Kind::Protocol, response.status, QString(),
                                                        QStringLiteral("Resposta de autenticação inválida")));
                return;
            }
            // The session is adopted only if no other session change started in the meantime. The
            // caller gets the answer either way.
            if (answer.session && generation == m_sessionGeneration)
                adoptSession(*answer.session, event);
            resolvePromise(promise, answer);
        },
        [promise](std::exception_ptr error) { rejectPromise(promise, error); });
    return promise->future();
}

QFuture<SupabaseAuthClient::AuthResponse> SupabaseAuthClient::signInWithPassword(const QString &email,
                                                                                 const QString &password)
{
    registerSecret(password);
    return postForSession(QStringLiteral("/token?grant_type=password"),
                          {{"email", email.toStdString()}, {"password", password.toStdString()}},
                          Event::SignedIn);
}

QFuture<SupabaseAuthClient::AuthResponse> SupabaseAuthClient::signUp(const QString &email, const QString &password)
{
    registerSecret(password);
    return postForSession(QStringLiteral("/signup"),
                          {{"email", email.toStdString()}, {"password", password.toStdString()},
                           {"data", Json::object()}},
                          Event::SignedIn);
}

QFuture<void> SupabaseAuthClient::signOut()
{
    // The token is read before endSession clears the session.
    const QString accessToken = m_session ? m_session->accessToken : QString();
    ++m_sessionGeneration;
    // Local sign-out happens first, so the app is signed out even if the server call fails or
    // never returns.
    endSession(Event::SignedOut);

    auto promise = makeSharedPromise<void>();
    if (accessToken.isEmpty()) {
        resolvePromise(promise);
        return promise->future();
    }
    observeFuture(sendHttp(authRequest(QStringLiteral("/logout?scope=local"), accessToken), "POST", "{}"), this,
        [promise](const HttpResponse &response) {
            // 401/403/404: the token or the user is already gone, which is what we wanted.
            if (response.succeeded() || response.status == 401 || response.status == 403 || response.status == 404)
                resolvePromise(promise);
            else
                rejectPromiseWith(promise, authErrorFrom(response));
        },
        [promise](std::exception_ptr error) { rejectPromise(promise, error); });
    return promise->future();
}

QFuture<AuthSession> SupabaseAuthClient::refreshSession()
{
    // Calls made while a refresh is in flight share its future instead of sending a second
    // request.
    if (m_refreshInFlight)
        return *m_refreshInFlight;
    auto promise = makeSharedPromise<AuthSession>();
    if (!m_session) {
        rejectPromiseWith(promise, BackendError(BackendError::Kind::Auth, -1, QStringLiteral("session_missing"),
                                                QStringLiteral("Nenhuma sessão ativa")));
        return promise->future();
    }
    m_refreshInFlight = promise->future();
    // The timer is stopped so it cannot start another refresh while this one runs.
    m_refreshTimer.stop();
    const quint64 generation = m_sessionGeneration;
    const Json body = {{"refresh_token", m_session->refreshToken.toStdString()}};

    observeFuture(sendHttp(authRequest(QStringLiteral("/token?grant_type=refresh_token"), m_anonKey), "POST",
                           jsonBytes(body)),
        this,
        [this, promise, generation](const HttpResponse &response) {
            m_refreshInFlight.reset();
            // This is false when a sign-in, sign-out, restore or forget happened meanwhile. The
            // caller still gets the result, but it is neither adopted nor allowed to end or retry
            // the newer session.
            const bool current = generation == m_sessionGeneration;
            if (response.succeeded()) {
                auto session = AuthSession::fromJson(parseBody(response.body), QDateTime::currentDateTimeUtc());
                if (session) {
                    if (current) {
                        m_refreshFailures = 0;
                        adoptSession(*session, Event::TokenRefreshed);
                    }
                    resolvePromise(promise, *session);
                    return;
                }
            }
            // A successful status with a body that is not a session becomes a protocol error. Its
            // status is 2xx, so it is retried rather than ending the session.
            const BackendError error = response.succeeded()
                ? BackendError(BackendError::Kind::Protocol, response.status, QString(),
                               QStringLiteral("Resposta de renovação inválida"))
                : authErrorFrom(response);
            if (current && endsSession(error)) {
                qCInfo(lcAuth).noquote() << "session ended by the server:" << error.code();
                endSession(Event::SignedOut);
            } else if (current && m_session) {
                // The delay doubles with each failure and is capped at m_retryMaxMs. For example,
                // with a first delay of 1 s and a cap of 30 s, the waits are 1, 2, 4, 8 and 16 s,
                // then 30 s. Limiting the shift to 16 keeps it from overflowing.
                const int delay = std::min(m_retryMaxMs, m_retryFirstMs << std::min(m_refreshFailures, 16));
                ++m_refreshFailures;
                qCInfo(lcAuth).noquote() << "session refresh failed (" + error.message() + "); retrying in"
                                         << delay << "ms";
                if (m_autoRefresh)
                    m_refreshTimer.start(delay);
                // During start-up, a refresh that fails but is retryable resolves the restore at
                // once with the saved session instead of waiting for the timer.
                finishRestoreIfPending();
            }
            rejectPromiseWith(promise, error);
        },
        [this, promise](std::exception_ptr error) {
            // A transport failure only rejects. It neither ends the session nor schedules a retry.
            m_refreshInFlight.reset();
            rejectPromise(promise, error);
        });
    return promise->future();
}

void SupabaseAuthClient::forgetSessionInMemory()
{
    // The session is dropped from memory only. The stored copy stays and no stateChanged is
    // emitted.
    ++m_sessionGeneration;
    m_refreshTimer.stop();
    m_refreshInFlight.reset();
    m_session.reset();
    m_latestState.reset();
}

void SupabaseAuthClient::adoptSession(const AuthSession &session, Event event)
{
    registerSecret(session.accessToken);
    registerSecret(session.refreshToken);
    m_session = session;
    // The write is asynchronous. A failure is only logged, and the session in memory is kept.
    CredentialStore::instance().write(sessionStoreKey(), session.toStoredText(), this,
                                      [](CredentialStore::Status status) {
                                          if (status != CredentialStore::Status::Ok)
                                              qCWarning(lcAuth).noquote() << "session not saved:"
                                                                          << CredentialStore::describe(status);
                                      });
    scheduleRefresh();
    // While a restore is pending, the change is reported as InitialSession through
    // finishRestoreIfPending, not as `event`.
    if (m_restorePromise) {
        finishRestoreIfPending();
        return;
    }
    emitState(event);
}

void SupabaseAuthClient::endSession(Event event)
{
    m_refreshTimer.stop();
    m_refreshFailures = 0;
    m_session.reset();
    // The stored session is removed too, so the next restoreSession starts signed out.
    CredentialStore::instance().remove(sessionStoreKey(), this);
    if (m_restorePromise) {
        finishRestoreIfPending();
        return;
    }
    emitState(event);
}

void SupabaseAuthClient::emitState(Event event)
{
    // The last emitted state is kept in m_latestState, which forgetSessionInMemory clears.
    m_latestState = State{event, m_session};
    emit stateChanged(*m_latestState);
}

void SupabaseAuthClient::setAutoRefresh(bool on)
{
    m_autoRefresh = on;
    // Turning auto-refresh on schedules from the current expiry, and turning it off stops the
    // timer.
    scheduleRefresh();
}

void SupabaseAuthClient::scheduleRefresh()
{
    if (!m_session || !m_autoRefresh) {
        m_refreshTimer.stop();
        return;
    }
    const qint64 remainingMs = QDateTime::currentDateTimeUtc().msecsTo(m_session->expiresAt);
    // Short-lived tokens are renewed at half their remaining life, long ones a margin early.
    const qint64 marginMs = std::min<qint64>(qint64(m_refreshMarginSecs) * 1000, remainingMs / 2);
    // For example, with a 60 s margin, a token with 3600 s left refreshes in 3540 s, and one with
    // 40 s left refreshes in 20 s. An expired token has a negative remaining time and clamps to 0,
    // so it refreshes at once. The 24 h cap keeps the value within int.
    m_refreshTimer.start(int(std::clamp<qint64>(remainingMs - marginMs, 0, 24 * 3600 * 1000)));
}

void SupabaseAuthClient::onRefreshTimer()
{
    // The guard covers a timer that fires after the session has ended.
    if (m_session)
        refreshSession();
}

} // namespace vexo
