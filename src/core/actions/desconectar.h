#pragma once
// Leaves the realtime channel "public:listasconsultaapi". When the future completes, no
// earlier subscription of that channel delivers changes any more.

#include <QFuture>

namespace vexo {

QFuture<void> desconectar();

} // namespace vexo
