#pragma once
// The app's navigation: a stack of route entries driven by route name, refreshed whenever
// the sign-in state notifies. The QML shell mirrors the stack with a StackView (pushed,
// stackReplaced, popped) and rebuilds the current page on refreshRequested; it shows the
// splash instead of pages while `loading`. Everything here runs without a window.

#include "kit/nav/appstatenotifier.h"
#include "kit/nav/routeentry.h"
#include "kit/nav/routeparameters.h"
#include "kit/nav/routetable.h"
#include "kit/nav/transitioninfo.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace vexo {

class AppRouter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(vexo::RouteEntry current READ current NOTIFY stackChanged)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY stackChanged)

public:
    // Starts at "/" and follows `notifier`.
    explicit AppRouter(AppStateNotifier *notifier, QObject *parent = nullptr);

    bool loading() const;
    int depth() const { return int(m_stack.size()); }
    RouteEntry current() const { return m_stack.last(); }
    const QList<RouteEntry> &stack() const { return m_stack; }
    QVariantList entries() const;

    // Pushes route `name` with its query (name to text) and extra values.
    Q_INVOKABLE void pushNamed(const QString &name, const QVariantMap &query = {},
                               const QVariantMap &extra = {});
    // Replaces the whole stack with route `name`.
    Q_INVOKABLE void goNamed(const QString &name, const QVariantMap &query = {},
                             const QVariantMap &extra = {});
    // Replaces the stack with whatever `location` ("/path?query") shows; a location no
    // route matches gets the sign-in dependent error page.
    Q_INVOKABLE void go(const QString &location, const QVariantMap &extra = {});
    Q_INVOKABLE bool canPop() const { return m_stack.size() > 1; }
    Q_INVOKABLE void pop();
    // Pops when there is a page below; otherwise goes to "/".
    Q_INVOKABLE void safePop();

    // goNamed / pushNamed for a page that may have left the screen meanwhile (`mounted`
    // false): then nothing happens.
    Q_INVOKABLE void goNamedAuth(const QString &name, bool mounted);
    Q_INVOKABLE void pushNamedAuth(const QString &name, bool mounted);

    // Keeps the sign-in or sign-out that follows from rebuilding the page: the calling
    // screen navigates by itself.
    Q_INVOKABLE void prepareAuthEvent();
    Q_INVOKABLE void clearRedirectLocation();

    // The page component that shows `entry`: the route's page, or for the root and for
    // unknown locations OnboardingWidget when signed in, else LoginWidget.
    Q_INVOKABLE QString pageFor(const vexo::RouteEntry &entry) const;
    Q_INVOKABLE vexo::TransitionInfo transitionOf(const vexo::RouteEntry &entry) const;
    RouteParameters parametersOf(const RouteEntry &entry) const;
    // The parameters `entry`'s route declares, decoded with their kinds; absent ones left
    // out. What a page's QML hands to its model.
    Q_INVOKABLE QVariantMap pageParameters(const vexo::RouteEntry &entry) const;

signals:
    void pushed(const vexo::RouteEntry &entry);
    void stackReplaced();
    void popped();
    // The sign-in state changed: rebuild the current page.
    void refreshRequested();
    void loadingChanged();
    void stackChanged();

private:
    RouteEntry makeEntry(const AppRoute *route, const QString &path, const QVariantMap &query,
                         const QVariantMap &extra);
    void replaceStack(const RouteEntry &entry);
    void onNotifierChanged();

    QPointer<AppStateNotifier> m_notifier;
    QList<RouteEntry> m_stack;
    quint64 m_nextKey = 0;
    bool m_loading = true;
};

} // namespace vexo
