#pragma once
// One page on the router's stack: the route it shows, its location with the query, the
// extra values handed over in memory, and a key unique to this entry.

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace vexo {

class RouteEntry
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString location MEMBER location)
    Q_PROPERTY(QVariantMap queryParameters MEMBER queryParameters)
    Q_PROPERTY(QVariantMap extra MEMBER extra)
    Q_PROPERTY(QString pageKey MEMBER pageKey)
    Q_PROPERTY(bool matched READ matched)

public:
    QString name;               // the route's name; empty when no route matched
    QString path;               // "/menu"
    QString location;           // "/menu?x=1"
    QVariantMap queryParameters; // name to text
    QVariantMap extra;          // values handed over as they are, never encoded
    QString pageKey;

    bool matched() const { return !name.isEmpty(); }

    friend bool operator==(const RouteEntry &a, const RouteEntry &b)
    {
        return a.pageKey == b.pageKey && a.location == b.location && a.name == b.name;
    }
    friend bool operator!=(const RouteEntry &a, const RouteEntry &b) { return !(a == b); }
};

} // namespace vexo
