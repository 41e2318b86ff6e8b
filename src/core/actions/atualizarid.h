#pragma once
// Reloads the signed-in user's company and ERP user code from the backend's `usuarios` row
// into AppState, so a user who changed them elsewhere (another machine, the profile page)
// starts from the current values.

#include <QFuture>

class QObject;

namespace vexo {

// Reads the user's row. A failed read shows the "Erro" dialog and finishes once it is
// closed; a row without a whole-number `empresa` or `codusur` (no row yet) stores nothing
// more and says nothing. The future is canceled when `context` goes first.
QFuture<void> atualizarID(QObject *context);

} // namespace vexo
