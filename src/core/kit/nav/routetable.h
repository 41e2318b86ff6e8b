#pragma once
// The app's routes as data: name, path, the page that shows it and the parameters the
// page reads. The QML shell maps page names to its page components.

#include "kit/nav/paramtype.h"

#include <QList>
#include <QString>

namespace vexo {

struct RouteParam
{
    QString name;
    ParamType type;
};

struct AppRoute
{
    QString name;
    // "/" for the root; the others are its children, so their location is "/" + path.
    QString path;
    // The page component; empty for the root, whose page depends on the sign-in state.
    QString page;
    QList<RouteParam> params;

    QString location() const { return path == QLatin1String("/") ? path : "/" + path; }
};

// Every route, the root first.
const QList<AppRoute> &appRoutes();

// The route named `name`, or null.
const AppRoute *findRouteByName(const QString &name);
// The route whose location is `location` (path only, no query), or null.
const AppRoute *findRouteByLocation(const QString &location);

// The page shown at the root and for unknown locations.
QString signInDependentPage(bool loggedIn);

} // namespace vexo
