#pragma once
// The authentication side of the backend client: password sign-in, sign-up, sign-out, the
// session (kept in the credential store, restored at start), refresh before expiry with
// retries, and the stream of authentication states.
//
// Session rules worth knowing:
//  - a refresh that fails for lack of network or with a 5xx is retried with growing delays
//    and the session is kept; any 4xx from the refresh ends the session (SignedOut);
//  - concurrent refresh requests share one exchange, since the server rotates the refresh
//    token and a second use of the old one would end the session;
//  - sign-out drops the session locally (and in the store) before asking the server, so a
//    server that cannot be reached never leaves a signed-in session behind.

#include "backend/supabase/authsession.h"
#include "backend/supabase/futureutil.h"
#include "backend/supabase/httpexchange.h"

#include <QFuture>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace vexo {

class SupabaseAuthClient : public QObject
{
    Q_OBJECT

public:
    enum class Event { InitialSession, SignedIn, SignedOut, TokenRefreshed };
    Q_ENUM(Event)

    struct State
    {
        Event event = Event::InitialSession;
        std::optional<AuthSession> session;
    };

    // The answer of a sign-in or sign-up: a sign-up that waits for e-mail confirmation has a
    // user but no session.
    struct AuthResponse
    {
        std::optional<AuthSession> session;
        std::optional<SupabaseUserRecord> user;
    };

    // The credential-store key of the saved session.
    static QString sessionStoreKey() { return QStringLiteral("supabase_session"); }

    explicit SupabaseAuthClient(QObject *parent = nullptr);

    void configure(const QUrl &baseUrl, const QString &anonKey);

    // Reads the saved session and emits the InitialSession state. A saved session whose
    // access token has expired is refreshed first (waiting at most restoreWaitMs()).
    QFuture<void> restoreSession();

    // Both fail with a BackendError (Kind::Auth for a refusal by the service).
    QFuture<AuthResponse> signInWithPassword(const QString &email, const QString &password);
    QFuture<AuthResponse> signUp(const QString &email, const QString &password);
    // Completes after the server was told; fails only for a server failure other than
    // "already signed out" (the local session is gone either way).
    QFuture<void> signOut();
    // Exchanges the refresh token for a new session; fails when there is no session.
    QFuture<AuthSession> refreshSession();

    const std::optional<AuthSession> &currentSession() const { return m_session; }
    // The latest state emitted, absent before restoreSession() finished.
    const std::optional<State> &latestState() const { return m_latestState; }
    // The credential for the Authorization header: the user's access token, else the anon key.
    QString bearerToken() const;

    // Tunables (tests shorten them).
    void setRefreshMarginSecs(int secs) { m_refreshMarginSecs = secs; }
    void setRetryDelaysMs(int firstMs, int maxMs) { m_retryFirstMs = firstMs; m_retryMaxMs = maxMs; }
    void setRestoreWaitMs(int ms) { m_restoreWaitMs = ms; }
    // Off: the session is only refreshed on demand (a 401 from REST), never by the timer.
    void setAutoRefresh(bool on);
    int restoreWaitMs() const { return m_restoreWaitMs; }
    // Drops the in-memory session without touching the store or emitting (a restart in tests).
    void forgetSessionInMemory();

signals:
    void stateChanged(const vexo::SupabaseAuthClient::State &state);

private:
    QNetworkRequest authRequest(const QString &pathAndQuery, const QString &bearer) const;
    QFuture<AuthResponse> postForSession(const QString &pathAndQuery, const Json &body, Event event);
    void adoptSession(const AuthSession &session, Event event);
    void endSession(Event event); // drops the session locally and in the store, then emits
    void emitState(Event event);
    void scheduleRefresh();
    void onRefreshTimer();
    void finishRestoreIfPending();

    QUrl m_baseUrl;
    QString m_anonKey;
    std::optional<AuthSession> m_session;
    std::optional<State> m_latestState;
    std::optional<QFuture<AuthSession>> m_refreshInFlight;
    SharedPromise<void> m_restorePromise; // set while start-up waits for a refresh
    quint64 m_sessionGeneration = 0; // bumped on every sign-in and sign-out
    QTimer m_refreshTimer;
    int m_refreshFailures = 0;
    int m_refreshMarginSecs = 60;
    int m_retryFirstMs = 200;
    int m_retryMaxMs = 10000;
    int m_restoreWaitMs = 5000;
    bool m_autoRefresh = true;
};

} // namespace vexo
