/*
 * Returns the flag of the size class the width falls in, testing breakpoints from narrowest up;
 * NaN and desktop widths hide the element.
 */
#include "kit/responsivevisibility.h"

#include <cmath>

namespace vexo {

bool responsiveVisibility(double windowWidth, bool phone, bool tablet, bool tabletLandscape)
{
    if (std::isnan(windowWidth))
        return false;
    if (windowWidth < kTabletBreakpoint)
        return phone;
    if (windowWidth < kTabletLandscapeBreakpoint)
        return tablet;
    if (windowWidth < kDesktopBreakpoint)
        return tabletLandscape;
    return false;
}

} // namespace vexo
