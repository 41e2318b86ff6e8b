/*
 * Drives the onboarding page's buttons from AppState. rebuild reads empresa and codusur, sets the
 * three flags and emits rebuilt. It runs on construction, on every AppState change, on each page
 * switch and around start and conclude. start reloads the ids through atualizarID and may push the
 * menu at once. conclude writes the user row, clears the onboarding flag and pushes the menu.
 */
#include "pages/onboarding/onboardingmodel.h"

#include "actions/atualizarid.h"
#include "app/appstate.h"
#include "app/usermessages.h"
#include "auth/authstate.h"
#include "backend/api_requests/supaupsertusuariocall.h"
#include "shell/navigation.h"
#include "shell/jscompletion.h"

namespace vexo {

OnboardingModel::OnboardingModel(QObject *parent)
    : PageModel(parent)
{
    connect(&AppState::instance(), &AppState::changed, this, &OnboardingModel::rebuild);
    rebuild();
}

void OnboardingModel::setPageIndex(int index)
{
    // Out-of-range indices are clamped: -1 becomes 0 and 5 becomes 2, and a clamped value equal to
    // the current page emits nothing.
    index = qBound(0, index, kPageCount - 1);
    if (index == m_pageIndex)
        return;
    m_pageIndex = index;
    emit pageIndexChanged();
    rebuild();
}

void OnboardingModel::rebuild()
{
    const AppState &state = AppState::instance();
    m_showAdvanceCompany = state.empresa() > 0;
    m_showAdvanceUser = state.codusur() > 0;
    m_showConclude = state.empresa() > 0 && state.codusur() > 0;
    emit rebuilt();
}

QFuture<void> OnboardingModel::start()
{
    // When the reload ends, rebuild runs again so the buttons reflect the ids it brought.
    QFuture<void> reload = atualizarID(this).then(this, [this] { rebuild(); });
    const AppState &state = AppState::instance();
    // The menu is pushed only when onboarding is off and a route is known; with an empty ROTAAPI
    // the user stays here.
    if (!state.onboarding() && !state.ROTAAPI().isEmpty()) {
        // Zero-length fade: the menu is simply there, with onboarding below it.
        navigate([](AppRouter &router) {
            router.pushNamed(QStringLiteral("Menu"), {},
                             {{kTransitionInfoKey, QVariant::fromValue(TransitionInfo::fade(0))}});
        });
    }
    // This rebuild uses the state as it is now, before the reload has answered.
    rebuild();
    return reload;
}

bool OnboardingModel::requestUserStep()
{
    if (!AppState::instance().ROTAAPI().isEmpty())
        return true;
    UserMessages::instance().showAlert(QStringLiteral("Selecione a Empresa"),
                                       QStringLiteral("Empresa não selecionada! Favor voltar ao passo anterior!"));
    return false;
}

void OnboardingModel::conclude()
{
    AppState &state = AppState::instance();
    // The call's result is not awaited, and codusur and empresa are narrowed to int for the row.
    SupaUpsertUsuarioCall().call({.codusur = int(state.codusur()), .empresa = int(state.empresa()), .id = currentUserUid()});
    state.setOnboarding(false);
    rebuild();
    navigate([](AppRouter &router) { router.pushNamed(QStringLiteral("Menu")); });
    rebuild();
}

void OnboardingModel::runStart(const QJSValue &done)
{
    completeJs(start(), this, done);
}

} // namespace vexo
