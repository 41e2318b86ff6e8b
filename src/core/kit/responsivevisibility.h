#pragma once
// Whether an element marked for some window sizes shows at the current window width.

namespace vexo {

// Window widths in logical pixels where the size classes begin.
constexpr double kTabletBreakpoint = 479;
constexpr double kTabletLandscapeBreakpoint = 767;
constexpr double kDesktopBreakpoint = 991;

// The flag of the width's size class: below 479 `phone`, below 767 `tablet`, below 991
// `tabletLandscape`; from 991 on (and for a width that is not a number) false, so marked
// elements are hidden on wide windows.
bool responsiveVisibility(double windowWidth, bool phone = true, bool tablet = true,
                          bool tabletLandscape = true);

} // namespace vexo
