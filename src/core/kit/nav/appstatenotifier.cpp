/*
 * Holds the current and first user plus the splash flag in a process-wide instance. It emits
 * changed when the user's identity changes or when the splash ends.
 */
#include "kit/nav/appstatenotifier.h"

namespace vexo {

AppStateNotifier &AppStateNotifier::instance()
{
    static AppStateNotifier notifier;
    return notifier;
}

AppStateNotifier::AppStateNotifier(QObject *parent) : QObject(parent) {}

bool AppStateNotifier::loggedIn() const
{
    return m_user && m_user->loggedIn();
}

void AppStateNotifier::update(const std::shared_ptr<BaseAuthUser> &user)
{
    const auto currentUid = m_user ? m_user->uid() : std::nullopt;
    const auto newUid = user ? user->uid() : std::nullopt;
    // A first user, or a missing uid on either side, counts as a change. Two users with the same
    // uid do not, even if their sign-in state differs.
    const bool identityChanged = !m_user || !currentUid || !newUid || *currentUid != *newUid;

    if (!m_initialUser)
        m_initialUser = user;
    m_user = user;
    const bool notify = m_notifyOnAuthChange && identityChanged;
    // Silence set before this call covers only this call.
    m_notifyOnAuthChange = true;
    if (notify)
        emit changed();
}

void AppStateNotifier::stopShowingSplashImage()
{
    m_showSplashImage = false;
    emit changed();
}

} // namespace vexo
