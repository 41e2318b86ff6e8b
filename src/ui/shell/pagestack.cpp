/*
 * Mirrors the router's stack as QML page items: the router's push, pop, replace and refresh
 * signals each rebuild or drop pages and emit a matching request to the view. Nothing is built
 * until showRouterStack sets m_showing, which then builds the whole stack at once. Components are
 * cached per type name. Items that leave the stack wait in m_removed until the view calls
 * releaseRemovedPages, so outgoing pages outlive their animation.
 */
#include "shell/pagestack.h"

#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>

namespace vexo {

namespace {
Q_LOGGING_CATEGORY(lcPages, "vexo.pages")
} // namespace

PageStack::PageStack(AppRouter *router, QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_router(router)
    , m_engine(engine)
{
    connect(router, &AppRouter::pushed, this, &PageStack::onPushed);
    connect(router, &AppRouter::popped, this, &PageStack::onPopped);
    connect(router, &AppRouter::stackReplaced, this, &PageStack::onReplaced);
    connect(router, &AppRouter::refreshRequested, this, &PageStack::onRefresh);
}

QString PageStack::currentPageType() const
{
    return m_pages.isEmpty() ? QString() : m_pages.constLast().type;
}

void PageStack::showRouterStack()
{
    m_showing = true;
    onReplaced();
}

QQmlComponent *PageStack::componentFor(const QString &type)
{
    // Failed types are cached as null too, so a missing page is compiled and warned about only
    // once.
    if (auto it = m_components.constFind(type); it != m_components.constEnd())
        return it.value();
    // By type name, so a page may live in any folder of the module.
    auto *component = new QQmlComponent(m_engine, this);
    // Compiles a one-line document that instantiates the type by name; the URL
    // (page-LoginWidget.qml for LoginWidget) only gives it an address for errors and relative
    // lookups.
    component->setData(QStringLiteral("import Vexo\n%1 {}\n").arg(type).toUtf8(),
                       QUrl(QStringLiteral("qrc:/qt/qml/Vexo/shell/page-%1.qml").arg(type)));
    if (component->isError()) {
        qCWarning(lcPages).noquote() << "the page" << type << "is not part of this build:"
                                     << component->errorString();
        delete component;
        component = nullptr;
    }
    m_components.insert(type, component);
    return component;
}

QQuickItem *PageStack::create(const QString &type, const RouteEntry &entry)
{
    QQmlComponent *component = componentFor(type);
    if (!component)
        return nullptr;
    // beginCreate leaves the object incomplete, so the route parameters are written before its
    // completion handlers run.
    QObject *object = component->beginCreate(m_engine->rootContext());
    if (!object) {
        qCWarning(lcPages).noquote() << "the page" << type << "could not be created:" << component->errorString();
        return nullptr;
    }
    // Each route parameter goes to the page property of the same name; an absent or
    // undecodable parameter leaves the property as the page declared it.
    const QVariantMap parameters = m_router->pageParameters(entry);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        QQmlProperty property(object, it.key());
        if (property.isValid())
            property.write(it.value());
    }
    component->completeCreate();
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qCWarning(lcPages).noquote() << "the page" << type << "is not a visual item";
        delete object;
        return nullptr;
    }
    // Keeps the QML engine from garbage-collecting the item; deletion goes through retire and
    // releaseRemovedPages.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

PageStack::Page PageStack::build(const RouteEntry &entry)
{
    const QString type = m_router->pageFor(entry);
    const TransitionInfo transition = m_router->transitionOf(entry);
    // A fadeMs of -1 asks the view for its standard transition.
    return Page{type, create(type, entry), transition.hasTransition ? transition.durationMs : -1};
}

void PageStack::onPushed(const RouteEntry &entry)
{
    if (!m_showing)
        return;
    Page page = build(entry);
    if (!page.item) {
        // Undo the navigation so the router and the screen agree again.
        m_pages.append(page);
        m_router->pop();
        return;
    }
    m_pages.append(page);
    emit pushRequested(page.item, page.fadeMs);
    emit currentPageTypeChanged();
}

void PageStack::onPopped()
{
    if (!m_showing || m_pages.isEmpty())
        return;
    const Page page = m_pages.takeLast();
    if (page.item) {
        retire(page);
        emit popRequested(page.fadeMs);
    }
    emit currentPageTypeChanged();
}

void PageStack::onReplaced()
{
    if (!m_showing)
        return;
    for (const Page &page : std::as_const(m_pages))
        retire(page);
    // An empty list means nothing was shown yet (the splash just ended), so the view replaces
    // without animation.
    const bool first = m_pages.isEmpty();
    m_pages.clear();
    QList<QQuickItem *> items;
    for (const RouteEntry &entry : m_router->stack()) {
        Page page = build(entry);
        if (!page.item)
            continue;
        m_pages.append(page);
        items.append(page.item);
    }
    emit replaceRequested(items, first);
    emit currentPageTypeChanged();
}

void PageStack::onRefresh()
{
    if (!m_showing || m_pages.isEmpty() || m_router->stack().isEmpty())
        return;
    const RouteEntry &top = m_router->stack().constLast();
    // Compares the type the router now gives the top entry with the one built; equal types keep
    // the existing item and its state.
    if (m_router->pageFor(top) == m_pages.constLast().type)
        return;
    // The sign-in state changed under the root route: show the other root page there.
    Page page = build(top);
    if (!page.item)
        return;
    // The new page is built before the old one is retired, so a failed build leaves the current
    // page on screen.
    retire(m_pages.takeLast());
    m_pages.append(page);
    emit replaceTopRequested(page.item);
    emit currentPageTypeChanged();
}

void PageStack::retire(const Page &page)
{
    if (page.item)
        m_removed.append(page.item);
}

void PageStack::releaseRemovedPages()
{
    for (const QPointer<QQuickItem> &item : std::as_const(m_removed)) {
        if (item)
            item->deleteLater();
    }
    m_removed.clear();
}

} // namespace vexo
