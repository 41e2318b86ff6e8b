/*
 * Turns the backend client's authentication states into the current user and token. Every state
 * updates the token at once. The user goes through deliverUser(), except after a token refresh,
 * which waits in m_heldRefresh until the single-shot timer fires. The free functions read this
 * singleton.
 */
#include "auth/authstate.h"

#include "auth/vexoririzsupabaseuser.h"
#include "backend/supabase/supaflow.h"

#include <QCoreApplication>

namespace vexo {

AuthState &AuthState::instance()
{
    // Created on the heap with the application object as its QObject parent, so it is destroyed
    // with the application instead of at static destruction.
    static AuthState *state = new AuthState;
    return *state;
}

AuthState::AuthState()
    : QObject(QCoreApplication::instance())
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(1000);
    connect(&m_debounce, &QTimer::timeout, this, [this] {
        // std::exchange empties the slot as it reads it, so a timeout delivers the held refresh at
        // most once.
        if (auto held = std::exchange(m_heldRefresh, std::nullopt))
            deliverUser(*held);
    });
}

void AuthState::start()
{
    if (m_started)
        return;
    m_started = true;
    SupabaseAuthClient &auth = SupaFlow::instance().auth();
    connect(&auth, &SupabaseAuthClient::stateChanged, this, &AuthState::onAuthState);
    // Checked before the latest state is replayed, so a user already recorded by a sign-in gets no
    // empty user first.
    if (!isLoggedIn())
        deliverUser(SupabaseAuthClient::State{SupabaseAuthClient::Event::InitialSession, std::nullopt});
    if (const auto &latest = auth.latestState())
        onAuthState(*latest);
}

QString AuthState::currentUserUid() const
{
    return m_currentUser ? m_currentUser->uid().value_or(QString()) : QString();
}

QString AuthState::currentUserEmail() const
{
    return m_currentUser ? m_currentUser->email().value_or(QString()) : QString();
}

void AuthState::setCurrentUser(const std::shared_ptr<BaseAuthUser> &user)
{
    m_currentUser = user;
    emit currentUserChanged();
}

void AuthState::onAuthState(const SupabaseAuthClient::State &state)
{
    m_currentJwtToken = state.session ? std::optional(state.session->accessToken) : std::nullopt;
    emit jwtTokenChanged(m_currentJwtToken);

    if (state.event == SupabaseAuthClient::Event::TokenRefreshed) {
        // Each refresh replaces the held one and restarts the timer, so a burst of refreshes
        // delivers only the last one, a debounce interval after it.
        m_heldRefresh = state;
        m_debounce.start();
        return;
    }
    // Any other event cancels a pending refresh, so that refresh cannot later overwrite the newer
    // user.
    m_debounce.stop();
    m_heldRefresh.reset();
    deliverUser(state);
}

void AuthState::deliverUser(const SupabaseAuthClient::State &state)
{
    auto user = std::make_shared<VexoRirizSupabaseUser>(
        state.session ? std::optional(state.session->user) : std::nullopt);
    setCurrentUser(user);
    emit userChanged(user);
}

std::shared_ptr<BaseAuthUser> currentUser()
{
    return AuthState::instance().currentUser();
}

std::optional<QString> currentJwtToken()
{
    return AuthState::instance().currentJwtToken();
}

bool loggedIn()
{
    return AuthState::instance().isLoggedIn();
}

QString currentUserUid()
{
    return AuthState::instance().currentUserUid();
}

QString currentUserEmail()
{
    return AuthState::instance().currentUserEmail();
}

} // namespace vexo
