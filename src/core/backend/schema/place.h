#pragma once
// A named place (a point plus its postal address) that can travel as a route parameter.

#include "backend/schema/latlng.h"

namespace vexo {

class Place
{
    Q_GADGET
    Q_PROPERTY(vexo::LatLng latLng MEMBER latLng)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString state MEMBER state)
    Q_PROPERTY(QString country MEMBER country)
    Q_PROPERTY(QString zipCode MEMBER zipCode)

public:
    LatLng latLng;
    QString name;
    QString address;
    QString city;
    QString state;
    QString country;
    QString zipCode;

    friend bool operator==(const Place &a, const Place &b)
    {
        return a.latLng == b.latLng && a.name == b.name && a.address == b.address
            && a.city == b.city && a.state == b.state && a.country == b.country
            && a.zipCode == b.zipCode;
    }
    friend bool operator!=(const Place &a, const Place &b) { return !(a == b); }
};

// Only the point is hashed: equal places share it, and it is what tells places apart.
inline size_t qHash(const Place &p, size_t seed = 0)
{
    return qHash(p.latLng, seed);
}

} // namespace vexo
