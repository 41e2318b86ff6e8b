#pragma once
// The sign-in state the router follows: who the user is, whether the splash still shows,
// and whether the next sign-in change should make the router rebuild. The auth layer
// feeds every user it produces to update(); the start-up ends the splash.

#include "auth/baseauthuser.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace vexo {

class AppStateNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool showSplashImage READ showSplashImage NOTIFY changed)

public:
    // The process-wide notifier, created on first use.
    static AppStateNotifier &instance();

    // Tests make their own; the app uses instance().
    explicit AppStateNotifier(QObject *parent = nullptr);

    // The first user ever delivered, and the latest; null until the first arrives.
    std::shared_ptr<BaseAuthUser> initialUser() const { return m_initialUser; }
    std::shared_ptr<BaseAuthUser> user() const { return m_user; }

    // A user is present and signed in.
    bool loggedIn() const;
    // The sign-in state is not known yet, or the splash has not been dismissed.
    bool loading() const { return !m_user || m_showSplashImage; }
    bool showSplashImage() const { return m_showSplashImage; }

    // Takes the user the auth layer just produced. Notifies when the identity changed
    // (no current user, a missing uid on either side, or a different uid), unless a
    // prepared sign-in event asked for silence; that silence lasts for this one call.
    void update(const std::shared_ptr<BaseAuthUser> &user);

    // Ends the splash and notifies.
    Q_INVOKABLE void stopShowingSplashImage();

    // A location to go to once signed in. The app remembers none today, so no navigation
    // is redirected; the accessors keep the router's sign-in rule complete.
    std::optional<QString> getRedirectLocation() const { return m_redirectLocation; }
    void setRedirectLocation(const QString &location) { m_redirectLocation = location; }
    void clearRedirectLocation() { m_redirectLocation.reset(); }
    bool shouldRedirect() const { return loggedIn() && m_redirectLocation.has_value(); }

    bool notifyOnAuthChange() const { return m_notifyOnAuthChange; }
    void setNotifyOnAuthChange(bool notify) { m_notifyOnAuthChange = notify; }

signals:
    // Listeners (the router) rebuild the current page.
    void changed();

private:
    std::shared_ptr<BaseAuthUser> m_initialUser;
    std::shared_ptr<BaseAuthUser> m_user;
    bool m_showSplashImage = true;
    std::optional<QString> m_redirectLocation;
    bool m_notifyOnAuthChange = true;
};

} // namespace vexo
