#pragma once
// Listens to every change of the backend table "listasconsultaapi" on the realtime channel
// "public:listasconsultaapi" and runs `action` for each one (then writes "Reloaded." to the
// diagnostic output). A channel of that name that is still open is replaced, so calling
// conectar again never doubles the deliveries.

#include <functional>

namespace vexo {

void conectar(std::function<void()> action);

} // namespace vexo
