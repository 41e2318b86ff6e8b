#pragma once
// The pages on screen, kept in step with the router's stack. For every router entry it
// creates the page of its route (by type name from the QML module, with the route's
// parameters set on the page's properties of the same names) and tells the view
// (PageStackView.qml) what to push, pop or replace, and with which transition.
//
// The root route and any location that matches no route show the onboarding page when a
// user is signed in and the sign-in page otherwise; a refresh of the router re-applies
// that choice to the page on top. Pages are not built while the splash is shown.
//
// A route whose page is not part of this build is refused: the navigation is undone and
// a warning is logged, so no screen pretends to be there.

#include "kit/nav/approuter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQmlIntegration>

class QQmlEngine;

namespace vexo {

class PageStack : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by MyAppState")

    // Type name of the page on top ("LoginWidget"), empty while none is shown.
    Q_PROPERTY(QString currentPageType READ currentPageType NOTIFY currentPageTypeChanged)
    Q_PROPERTY(int depth READ depth NOTIFY currentPageTypeChanged)

public:
    PageStack(AppRouter *router, QQmlEngine *engine, QObject *parent = nullptr);

    // Builds the pages of the router's stack; called when the splash ends.
    void showRouterStack();

    QString currentPageType() const;
    int depth() const { return int(m_pages.size()); }

    // The view calls this once a transition has ended: pages that left the stack are
    // released then, not while they are still being animated out.
    Q_INVOKABLE void releaseRemovedPages();

signals:
    // `fadeMs` < 0: the standard transition; otherwise a fade of that length.
    void pushRequested(QQuickItem *page, int fadeMs);
    // `fadeMs` as above: the fade the popped page came in with becomes a 300 ms fade out.
    void popRequested(int fadeMs);
    // Replaces the whole stack, without animation when `immediate`.
    void replaceRequested(const QList<QQuickItem *> &pages, bool immediate);
    // Replaces the page on top only, with the standard transition.
    void replaceTopRequested(QQuickItem *page);
    void currentPageTypeChanged();

private:
    struct Page
    {
        QString type;
        QPointer<QQuickItem> item;
        int fadeMs = -1;
    };

    void onPushed(const RouteEntry &entry);
    void onPopped();
    void onReplaced();
    void onRefresh();
    Page build(const RouteEntry &entry);
    QQuickItem *create(const QString &type, const RouteEntry &entry);
    QQmlComponent *componentFor(const QString &type);
    void retire(const Page &page);

    QPointer<AppRouter> m_router;
    QQmlEngine *m_engine = nullptr;
    bool m_showing = false;
    QList<Page> m_pages;
    QList<QPointer<QQuickItem>> m_removed;
    QHash<QString, QQmlComponent *> m_components;
};

} // namespace vexo
