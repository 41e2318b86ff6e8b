/*
 * Builds the greeting from the application-state name and rebuilds it on each state change. start
 * first fills an empty name through completeDisplayName, then looks up the company's chatbot rows
 * and stores the first row's instance_name in the state. The continuations run in the state's
 * context and reach the model only through a QPointer, so they still write the state after the
 * page is gone.
 */
#include "pages/menu/menumodel.h"

#include "actions/completedisplayname.h"
#include "app/appstate.h"
#include "shell/navigation.h"
#include "shell/jscompletion.h"

#include <QPointer>

namespace vexo {

MenuModel::MenuModel(QObject *parent)
    : PageModel(parent)
{
    connect(&AppState::instance(), &AppState::changed, this, &MenuModel::rebuild);
    rebuild();
}

void MenuModel::rebuild()
{
    // The name is read at each rebuild; an empty name gives just "Olá, ".
    m_greeting = QStringLiteral("Olá, ") + AppState::instance().Nome();
    emit rebuilt();
}

QFuture<void> MenuModel::start()
{
    // A name already present skips the name query entirely.
    if (!AppState::instance().Nome().isEmpty())
        return refreshInstanceName();
    // The name is stored even when the page has gone; the model is only reached through a
    // guard.
    QPointer<MenuModel> self(this);
    // unwrap flattens the inner future, so start completes only after refreshInstanceName has
    // answered.
    return completeDisplayName()
        .then(&AppState::instance(), [self](const QList<UsuariosRow> &rows) {
            if (!self)
                return QtFuture::makeReadyFuture();
            self->m_usuariosRows = rows;
            // Still no name after the query: stop without the instance lookup.
            if (AppState::instance().Nome().isEmpty())
                return QtFuture::makeReadyFuture();
            self->rebuild();
            return self->refreshInstanceName();
        })
        .unwrap();
}

QFuture<void> MenuModel::refreshInstanceName()
{
    // Taken before the query; it decides whether the rows are kept in the existing list or the new
    // one.
    const bool hadName = !AppState::instance().instanciawpp().isEmpty();
    const qint64 empresa = AppState::instance().empresa();
    QPointer<MenuModel> self(this);
    return InfraestruturaChatbotTable()
        .queryRows([empresa](PostgrestFilter q) {
            return q.eq(QStringLiteral("codempresa"), empresa).eq(QStringLiteral("tipo_integracao"), kChatbotIntegration);
        })
        .then(&AppState::instance(), [self, hadName](const QList<InfraestruturaChatbotRow> &rows) {
            if (self)
                (hadName ? self->m_chatbotRowsExisting : self->m_chatbotRowsNew) = rows;
            // Only the first row is read; no row, or no value in it, leaves instanciawpp
            // unchanged.
            const std::optional<QString> name =
                rows.isEmpty() ? std::nullopt : rows.first().getField<QString>("instance_name");
            if (name)
                AppState::instance().setInstanciawpp(*name);
            if (self)
                self->rebuild();
        });
}

void MenuModel::runStart(const QJSValue &done)
{
    completeJs(start(), this, done);
}

void MenuModel::openProfile()
{
    navigate([](AppRouter &router) {
        router.pushNamed(QStringLiteral("ProfileUsuario"), {},
                         {{kTransitionInfoKey, QVariant::fromValue(TransitionInfo::fade(200))}});
    });
}

void MenuModel::openCollections()
{
    navigate([](AppRouter &router) { router.pushNamed(QStringLiteral("ListaClientesDebSUPA")); });
}

void MenuModel::openReports()
{
    navigate([](AppRouter &router) { router.pushNamed(QStringLiteral("MenuCobranca")); });
}

} // namespace vexo
