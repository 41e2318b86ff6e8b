#include "shell/myappstate.h"

#include "auth/authstate.h"
#include "shell/navigation.h"

namespace vexo {

MyAppState::MyAppState(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_router(new AppRouter(&AppStateNotifier::instance(), this))
    , m_pageStack(new PageStack(m_router, engine, this))
{
    setAppRouter(m_router);
    connect(m_router, &AppRouter::loadingChanged, this, &MyAppState::onLoadingChanged);

    // The token global follows the session by itself; the user stream feeds the notifier.
    AuthState &auth = AuthState::instance();
    connect(&auth, &AuthState::userChanged, this, [](const std::shared_ptr<BaseAuthUser> &user) {
        AppStateNotifier::instance().update(user);
    });
    auth.start();

    m_splashTimer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the splash must stay its full second.
    m_splashTimer.setTimerType(Qt::PreciseTimer);
    m_splashTimer.setInterval(kSplashMs);
    connect(&m_splashTimer, &QTimer::timeout, this,
            [] { AppStateNotifier::instance().stopShowingSplashImage(); });
    m_splashTimer.start();
    if (!loading())
        m_pageStack->showRouterStack();
}

void MyAppState::onLoadingChanged()
{
    if (!loading())
        m_pageStack->showRouterStack();
    emit loadingChanged();
}

} // namespace vexo
