#pragma once
// The signed-in person's display name (AppState.Nome), completed from the backend when it
// is still empty: the menus greet with it. Both menus do this when they open.

#include "backend/supabase/tables.h"

#include <QFuture>
#include <QList>

namespace vexo {

// When AppState.Nome is empty: reads the user's rows of `usuarios` and stores (persisted)
// the `nome` of the first one when it has one. Yields the rows read; none when the name
// was already known (nothing is sent) or the query failed, which leaves the name empty so
// the next opening tries again. Results are stored even when the asking page has gone.
QFuture<QList<UsuariosRow>> completeDisplayName();

} // namespace vexo
