/*
 * Queries `usuarios` only while AppState.Nome is empty, filtered by the current uid. It stores the
 * first row's non-empty nome and swallows failures into an empty list.
 */
#include "actions/completedisplayname.h"

#include "app/appstate.h"
#include "auth/authstate.h"

namespace vexo {

QFuture<QList<UsuariosRow>> completeDisplayName()
{
    if (!AppState::instance().Nome().isEmpty())
        return QtFuture::makeReadyFuture(QList<UsuariosRow>());
    return UsuariosTable()
        .queryRows([](PostgrestFilter q) { return q.eq(QStringLiteral("id"), currentUserUid().toStdString()); })
        .then(&AppState::instance(), [](const QList<UsuariosRow> &rows) {
            // An empty list or an empty first nome leaves AppState untouched.
            if (!rows.isEmpty() && !rows.first().nome().isEmpty())
                AppState::instance().setNome(rows.first().nome());
            return rows;
        })
        .onFailed(&AppState::instance(), [] { return QList<UsuariosRow>(); });
}

} // namespace vexo
