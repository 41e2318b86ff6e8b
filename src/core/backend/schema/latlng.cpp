/*
 * Formats a point for display, writing each coordinate through doubleToText.
 */
#include "backend/schema/latlng.h"

#include "kit/nav/scalartext.h"

namespace vexo {

QString LatLng::toString() const
{
    return QStringLiteral("LatLng(lat: %1, lng: %2)")
        .arg(doubleToText(latitude), doubleToText(longitude));
}

} // namespace vexo
