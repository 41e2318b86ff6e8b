#pragma once
// A geographic point that can travel as a route parameter.

#include <QHashFunctions>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace vexo {

class LatLng
{
    Q_GADGET
    Q_PROPERTY(double latitude MEMBER latitude)
    Q_PROPERTY(double longitude MEMBER longitude)

public:
    double latitude = 0;
    double longitude = 0;

    LatLng() = default;
    LatLng(double lat, double lng) : latitude(lat), longitude(lng) {}

    // "LatLng(lat: 1.0, lng: 2.0)", for display and diagnostics.
    Q_INVOKABLE QString toString() const;

    friend bool operator==(const LatLng &a, const LatLng &b)
    {
        return a.latitude == b.latitude && a.longitude == b.longitude;
    }
    friend bool operator!=(const LatLng &a, const LatLng &b) { return !(a == b); }
};

inline size_t qHash(const LatLng &p, size_t seed = 0)
{
    return qHashMulti(seed, p.latitude, p.longitude);
}

} // namespace vexo
