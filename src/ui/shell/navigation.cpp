/*
 * Keeps one process-wide router pointer, which clears itself when that router is destroyed.
 */
#include "shell/navigation.h"

#include <QPointer>

namespace vexo {

namespace {
QPointer<AppRouter> &installed()
{
    static QPointer<AppRouter> router;
    return router;
}
} // namespace

AppRouter *appRouter()
{
    return installed();
}

void setAppRouter(AppRouter *router)
{
    installed() = router;
}

} // namespace vexo
