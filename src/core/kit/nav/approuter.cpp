/*
 * Keeps a stack of RouteEntry values that starts with an "_initialize" entry at "/". The stack
 * changes only by a push, a pop or a whole-stack replacement, and each change emits its own signal
 * followed by stackChanged. makeEntry renders the query into the entry's location and gives each
 * entry a unique pageKey, and go parses a location back into path and query. Page names and typed
 * parameters are looked up in the route table when asked for. Each notifier change updates the
 * cached loading flag and requests a page refresh.
 */
#include "kit/nav/approuter.h"


#include <QLoggingCategory>
#include <QUrl>
#include <QStringList>

Q_LOGGING_CATEGORY(lcRouter, "vexo.router")

namespace vexo {
namespace {

QString encoded(const QString &text)
{
    // Percent-encodes every character outside the unreserved set, so "&", "=" or "?" inside a key
    // or value cannot split the query when parseQuery reads it back.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString decoded(const QString &text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// Pairs come out in the map's key order (QVariantMap sorts by key), so {b: 2, a: 1} gives
// "a=1&b=2"; an empty map gives an empty string.
QString queryText(const QVariantMap &query)
{
    QStringList items;
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        items << encoded(it.key()) + QLatin1Char('=') + encoded(it->toString());
    return items.join(QLatin1Char('&'));
}

// Reverses queryText. An item without "=" becomes a key with an empty value, so "flag&x=1" gives
// {flag: "", x: "1"}, and a repeated key keeps its last value.
QVariantMap parseQuery(const QString &text)
{
    QVariantMap query;
    for (const QString &item : text.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        query.insert(decoded(item.left(eq)), eq < 0 ? QString() : decoded(item.mid(eq + 1)));
    }
    return query;
}

} // namespace

AppRouter::AppRouter(AppStateNotifier *notifier, QObject *parent)
    : QObject(parent), m_notifier(notifier)
{
    // The flag is cached so onNotifierChanged can compare the old and new values and emit
    // loadingChanged only on a real change.
    m_loading = loading();
    connect(notifier, &AppStateNotifier::changed, this, &AppRouter::onNotifierChanged);
    // From here on the stack always holds at least one entry: current() reads m_stack.last(), pop
    // refuses to remove the last entry, and replaceStack always leaves exactly one.
    m_stack.append(makeEntry(findRouteByName(QStringLiteral("_initialize")), QStringLiteral("/"),
                             {}, {}));
}

bool AppRouter::loading() const
{
    // A missing or already destroyed notifier (the QPointer then reads null) counts as loading.
    return !m_notifier || m_notifier->loading();
}

QVariantList AppRouter::entries() const
{
    QVariantList list;
    for (const RouteEntry &entry : m_stack)
        list.append(QVariant::fromValue(entry));
    return list;
}

RouteEntry AppRouter::makeEntry(const AppRoute *route, const QString &path,
                                const QVariantMap &query, const QVariantMap &extra)
{
    RouteEntry entry;
    entry.name = route ? route->name : QString();
    entry.path = path;
    const QString queryPart = queryText(query);
    entry.location = queryPart.isEmpty() ? path : path + QLatin1Char('?') + queryPart;
    // Query values are kept as the same text the location carries, not as their original variant
    // types.
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        entry.queryParameters.insert(it.key(), it->toString());
    entry.extra = extra;
    // The counter makes pageKey unique even when locations repeat. The constructor's entry gets
    // "/#1", and two later pushes of "/items" get "/items#2" and "/items#3".
    entry.pageKey = QStringLiteral("%1#%2").arg(entry.location).arg(++m_nextKey);
    return entry;
}

void AppRouter::replaceStack(const RouteEntry &entry)
{
    qCDebug(lcRouter).noquote() << "going to" << entry.path;
    // Both signals fire after m_stack already holds only the new entry.
    m_stack = {entry};
    emit stackReplaced();
    emit stackChanged();
}

void AppRouter::pushNamed(const QString &name, const QVariantMap &query, const QVariantMap &extra)
{
    const AppRoute *route = findRouteByName(name);
    if (!route) {
        qCWarning(lcRouter).noquote() << "no route named" << name;
        return;
    }
    // Named routes always use the route's own location as the path, so entries of one route differ
    // only in query and extra.
    const RouteEntry entry = makeEntry(route, route->location(), query, extra);
    qCDebug(lcRouter).noquote() << "pushing" << entry.path;
    m_stack.append(entry);
    emit pushed(entry);
    emit stackChanged();
}

void AppRouter::goNamed(const QString &name, const QVariantMap &query, const QVariantMap &extra)
{
    const AppRoute *route = findRouteByName(name);
    if (!route) {
        qCWarning(lcRouter).noquote() << "no route named" << name;
        return;
    }
    replaceStack(makeEntry(route, route->location(), query, extra));
}

void AppRouter::go(const QString &location, const QVariantMap &extra)
{
    // Splits at the first "?": "/a%20b/?x=1" gives path "/a b" after the trailing slash is
    // trimmed, plus query {x: "1"}. Without "?", left(-1) keeps the whole location as the path.
    const qsizetype question = location.indexOf(QLatin1Char('?'));
    QString path = decoded(location.left(question));
    const QVariantMap query = question < 0 ? QVariantMap() : parseQuery(location.mid(question + 1));
    if (path.isEmpty())
        path = QStringLiteral("/");
    // "/items/" is trimmed to "/items" so both match the same route, while "/" alone is kept.
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const AppRoute *route = findRouteByLocation(path);
    // An unmatched path still replaces the stack, with an entry whose name is empty.
    if (!route)
        qCWarning(lcRouter).noquote() << "no route for" << path << "- showing the start page";
    replaceStack(makeEntry(route, path, query, extra));
}

void AppRouter::pop()
{
    if (!canPop()) {
        qCWarning(lcRouter) << "nothing to pop";
        return;
    }
    qCDebug(lcRouter).noquote() << "popping" << m_stack.last().path;
    m_stack.removeLast();
    emit popped();
    emit stackChanged();
}

void AppRouter::safePop()
{
    // At the bottom of the stack it replaces the stack with "/" instead of popping, so the stack
    // is never emptied.
    if (canPop())
        pop();
    else
        go(QStringLiteral("/"));
}

void AppRouter::goNamedAuth(const QString &name, bool mounted)
{
    if (mounted)
        goNamed(name);
}

void AppRouter::pushNamedAuth(const QString &name, bool mounted)
{
    if (mounted)
        pushNamed(name);
}

void AppRouter::prepareAuthEvent()
{
    // This silences only the notifier's next update() call, because update() sets the flag back to
    // true itself.
    if (m_notifier)
        m_notifier->setNotifyOnAuthChange(false);
}

void AppRouter::clearRedirectLocation()
{
    if (m_notifier)
        m_notifier->clearRedirectLocation();
}

QString AppRouter::pageFor(const RouteEntry &entry) const
{
    const AppRoute *route = findRouteByName(entry.name);
    if (route && !route->page.isEmpty())
        return route->page;
    // When the route has no page of its own, or no route has this name, the sign-in state decides,
    // and a missing notifier counts as signed out.
    return signInDependentPage(m_notifier && m_notifier->loggedIn());
}

TransitionInfo AppRouter::transitionOf(const RouteEntry &entry) const
{
    return TransitionInfo::fromExtra(entry.extra);
}

RouteParameters AppRouter::parametersOf(const RouteEntry &entry) const
{
    return RouteParameters(entry);
}

QVariantMap AppRouter::pageParameters(const RouteEntry &entry) const
{
    QVariantMap values;
    const AppRoute *route = findRouteByName(entry.name);
    if (!route)
        return values;
    const RouteParameters params = parametersOf(entry);
    // Only the parameters the route declares are read. When getParam returns an invalid value for
    // one, that name is left out of the map.
    for (const RouteParam &p : route->params) {
        const QVariant value = params.getParam(p.name, p.type);
        if (value.isValid())
            values.insert(p.name, value);
    }
    return values;
}

void AppRouter::onNotifierChanged()
{
    const bool wasLoading = m_loading;
    m_loading = loading();
    if (m_loading != wasLoading)
        emit loadingChanged();
    // A refresh is requested on every notifier change, even when loading did not change, such as a
    // sign-in after the splash has ended.
    emit refreshRequested();
}

} // namespace vexo
