#pragma once
// Self-registering route modules. A .cpp anywhere under backend/server/ (the ERP gateway,
// report server and webhook in erp/ included) adds its routes by defining one file-scope
// object:
//
//     static vexo::backend::RouteModule module("gateway", [](vexo::backend::BackendContext &ctx) {
//         ctx.router.add("GET", "/api/{rota}/{dataset}", handler);
//     });
//
// main() calls every registered function once, after migrations and before listening.
// Modules run in name order, so the order of registration never depends on link order.

#include <functional>

namespace vexo::backend {

struct BackendContext;

class RouteModule
{
public:
    using Register = std::function<void(BackendContext &)>;
    RouteModule(const char *name, Register registerRoutes);

    /// Calls every module's registration function, in name order.
    static void registerAll(BackendContext &context);
};

} // namespace vexo::backend
