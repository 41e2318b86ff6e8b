#pragma once
// The signed-in user and the current access token as streams (Qt signals) and as the
// latest values, fed by the backend client's authentication states.
//
// The user stream passes each state on at once, except a token refresh, which is held for
// debounceMs() (one second) and dropped if a newer state arrives meanwhile, so a refresh
// followed by a sign-out only delivers the sign-out. The token stream follows every state
// without delay.

#include "auth/baseauthuser.h"
#include "backend/supabase/supabaseauthclient.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace vexo {

class AuthState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loggedIn READ isLoggedIn NOTIFY currentUserChanged)
    Q_PROPERTY(QString currentUserUid READ currentUserUid NOTIFY currentUserChanged)
    Q_PROPERTY(QString currentUserEmail READ currentUserEmail NOTIFY currentUserChanged)

public:
    static AuthState &instance();

    // Starts the streams (once; the app's root does it at start): when nobody is signed in
    // at that moment the user stream first delivers a user without record, then the latest
    // state of the backend client follows.
    void start();

    // The last user delivered or signed in; null until the first.
    std::shared_ptr<BaseAuthUser> currentUser() const { return m_currentUser; }
    // The last access token seen; absent until then and without a session.
    std::optional<QString> currentJwtToken() const { return m_currentJwtToken; }
    bool isLoggedIn() const { return m_currentUser && m_currentUser->loggedIn(); }
    QString currentUserUid() const;
    QString currentUserEmail() const;

    // Records a user produced by a sign-in or account creation.
    void setCurrentUser(const std::shared_ptr<BaseAuthUser> &user);

    void setDebounceMs(int ms) { m_debounce.setInterval(ms); }
    int debounceMs() const { return m_debounce.interval(); }

signals:
    // The user stream.
    void userChanged(const std::shared_ptr<vexo::BaseAuthUser> &user);
    // jwtTokenStream.
    void jwtTokenChanged(const std::optional<QString> &token);
    void currentUserChanged();

private:
    AuthState();
    void onAuthState(const SupabaseAuthClient::State &state);
    void deliverUser(const SupabaseAuthClient::State &state);

    bool m_started = false;
    std::shared_ptr<BaseAuthUser> m_currentUser;
    std::optional<QString> m_currentJwtToken;
    QTimer m_debounce;
    std::optional<SupabaseAuthClient::State> m_heldRefresh;
};

// The globals the screens read.
std::shared_ptr<BaseAuthUser> currentUser();
std::optional<QString> currentJwtToken();
bool loggedIn();
QString currentUserUid();
QString currentUserEmail();

} // namespace vexo
