#include "menucobrancamodel.h"

#include "app/appstate.h"
#include "auth/authstate.h"
#include "shell/jscompletion.h"
#include "shell/navigation.h"

#include <QPointer>

namespace vexo {

MenuCobrancaModel::MenuCobrancaModel(QObject *parent)
    : PageModel(parent)
{
    connect(&AppState::instance(), &AppState::changed, this, &MenuCobrancaModel::rebuilt);
}

QFuture<void> MenuCobrancaModel::start()
{
    if (!AppState::instance().Nome().isEmpty())
        return QtFuture::makeReadyFuture();
    QPointer<MenuCobrancaModel> self(this);
    return UsuariosTable()
        .queryRows([](PostgrestFilter q) { return q.eq(QStringLiteral("id"), currentUserUid().toStdString()); })
        .then(&AppState::instance(), [self](const QList<UsuariosRow> &rows) {
            if (self)
                self->m_usuariosRows = rows;
            if (rows.isEmpty() || rows.first().nome().isEmpty())
                return;
            AppState::instance().setNome(rows.first().nome());
            AppState::instance().update();
        })
        .onFailed(&AppState::instance(), [] {});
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
