#include "core/routemodule.h"

#include <map>
#include <string>

namespace vexo::backend {

namespace {
// A function-local static avoids depending on the order static objects are built in.
std::multimap<std::string, RouteModule::Register> &modules()
{
    static std::multimap<std::string, RouteModule::Register> all;
    return all;
}
} // namespace

RouteModule::RouteModule(const char *name, Register registerRoutes)
{
    modules().emplace(name, std::move(registerRoutes));
}

void RouteModule::registerAll(BackendContext &context)
{
    for (auto &[name, registerRoutes] : modules())
        registerRoutes(context);
}

} // namespace vexo::backend
