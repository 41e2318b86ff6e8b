/*
 * Backs the collections menu page. start() runs completeDisplayName and keeps the rows it returns,
 * then asks AppState to update when rows came back and the name is now set. Because every AppState
 * change re-emits rebuilt, that update reaches the view. The three navigation methods pop the
 * route or push a named report through navigate.
 */
#include "menucobrancamodel.h"

#include "actions/completedisplayname.h"
#include "app/appstate.h"
#include "shell/jscompletion.h"
#include "shell/navigation.h"

namespace vexo {

MenuCobrancaModel::MenuCobrancaModel(QObject *parent)
    : PageModel(parent)
{
    connect(&AppState::instance(), &AppState::changed, this, &MenuCobrancaModel::rebuilt);
}

QFuture<void> MenuCobrancaModel::start()
{
    return completeDisplayName().then(this, [this](const QList<UsuariosRow> &rows) {
        m_usuariosRows = rows;
        // Both conditions must hold: an empty result or a name still empty leaves AppState
        // untouched.
        if (!rows.isEmpty() && !AppState::instance().Nome().isEmpty())
            AppState::instance().update(); // the name came in: rebuild
    });
}

void MenuCobrancaModel::runStart(const QJSValue &done)
{
    completeJs(start(), this, done);
}

void MenuCobrancaModel::back()
{
    navigate([](AppRouter &router) { router.safePop(); });
}

void MenuCobrancaModel::openCobrancaPorUsuario()
{
    navigate([](AppRouter &router) { router.pushNamed(QStringLiteral("ListaCobrancaPorUsuario")); });
}

void MenuCobrancaModel::openAcompanhamentoPorRca()
{
    navigate([](AppRouter &router) { router.pushNamed(QStringLiteral("ListaClientesDebPorRCA")); });
}

} // namespace vexo
