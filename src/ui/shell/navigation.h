#pragma once
// The router of the running window, for page models: they navigate by route name through
// it (push, go, pop, the sign-in helpers). MyAppState installs its router; tests install
// their own. Navigation asked for while none is installed is logged and dropped.

#include "kit/nav/approuter.h"

namespace vexo {

AppRouter *appRouter();
// `router` is not owned; installing null removes the current one.
void setAppRouter(AppRouter *router);

// Runs `navigate` on the installed router, if any.
template <typename F>
void navigate(F &&navigate)
{
    if (AppRouter *router = appRouter())
        navigate(*router);
    else
        qWarning("navigation without a router dropped");
}

} // namespace vexo
