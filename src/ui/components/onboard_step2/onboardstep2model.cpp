/*
 * ERP-user step of onboarding. load fetches the user's host-view rows for the current company,
 * then the ERP users matching the signed-in e-mail. It emits loaded once after each stage. choose
 * only keeps the drop-down value. gravar needs a route in the first host row; it stores route and
 * code in the application state, writes the code to the user's row and takes the display name from
 * the updated row.
 */
#include "components/onboard_step2/onboardstep2model.h"

#include "app/appstate.h"
#include "auth/authstate.h"
#include "backend/api_requests/supaselectgroup.h"
#include "shell/jscompletion.h"

namespace vexo {

OnboardStep2Model::OnboardStep2Model(QObject *parent)
    : OnboardStepModel(parent)
{
}

QFuture<void> OnboardStep2Model::load()
{
    const QString uid = currentUserUid();
    const qint64 empresa = AppState::instance().empresa();
    return ViewHostapiTable()
        .queryRows([uid, empresa](PostgrestFilter q) {
            // The company comes from AppState as it was when load started; a later change does not
            // refetch.
            return q.eq(QStringLiteral("id"), uid.toStdString()).eq(QStringLiteral("empresa"), empresa);
        })
        .then(this, [this](const QList<ViewHostapiRow> &rows) {
            m_hostapiRows = rows;
            m_loadingRoute = false;
            // This first `loaded` covers loadingRoute; the second, after the users arrive, covers
            // the user lists.
            emit loaded();
            // The user lookup does not depend on the route rows just read; it always uses the
            // fixed "usuarios" route and the signed-in e-mail.
            return SUPASelectGroup::buscardadosUSUARIOSCall.call(
                {.rotaapi = QStringLiteral("usuarios"),
                 .email = currentUserEmail(),
                 .key = currentJwtToken().value_or(QString())});
        })
        .unwrap()
        .then(this, [this](const ApiCallResponse &response) {
            const Json body = response.jsonBody.value_or(Json());
            m_userCodes.clear();
            // The codes are widened to qint64 QVariants, the same type the drop-down's ids use in
            // the company step.
            for (int code : BuscardadosUSUARIOSCall::matricula(body).value_or(QList<int>()))
                m_userCodes << QVariant::fromValue<qint64>(code);
            // The codes and names are taken independently, and nothing trims them to a common
            // length.
            m_userNames = BuscardadosUSUARIOSCall::nome(body).value_or(QStringList());
            // ERP user 1 is preselected even when the list does not contain that code.
            preselect(1);
            m_loadingUsers = false;
            emit loaded();
            rebuild();
        });
}

void OnboardStep2Model::choose(const QVariant &userCode)
{
    // An invalid or null value clears the pick, so gravar would then store code 0.
    setDropDownValue(userCode.isValid() && !userCode.isNull() ? std::optional<qint64>(userCode.toLongLong())
                                                              : std::nullopt);
    rebuild();
}

QFuture<void> OnboardStep2Model::gravar()
{
    // Only the first row's "rota" counts. A missing row or field makes gravar do nothing, and the
    // returned future is already finished.
    const std::optional<QString> rota =
        m_hostapiRows.isEmpty() ? std::nullopt : m_hostapiRows.first().getField<QString>("rota");
    if (!rota)
        return QtFuture::makeReadyFuture();
    AppState &state = AppState::instance();
    // Route and code reach the application state before the backend update, so they stay set even
    // if that update fails.
    state.update([&] { state.setROTAAPI(*rota); });
    state.update([&] { state.setCodusur(pickedId().value_or(0)); });
    const QString uid = currentUserUid();
    return UsuariosTable()
        .update({{"codusur", state.codusur()}},
                [uid](PostgrestFilter q) { return q.eq(QStringLiteral("id"), uid.toStdString()); },
                /*returnRows=*/true)
        .then(this, [this](const QList<UsuariosRow> &updated) {
            // When no row was updated, the name is not stored and the sheet stays open, although
            // route and code are already set.
            if (updated.isEmpty())
                return;
            const QString nome = updated.first().nome();
            // An empty name is stored as "." as a placeholder.
            AppState::instance().setNome(nome.isEmpty() ? QStringLiteral(".") : nome);
            rebuild();
            requestClose();
        });
}

void OnboardStep2Model::runLoad(const QJSValue &done)
{
    completeJs(load(), this, done);
}

void OnboardStep2Model::runGravar(const QJSValue &done)
{
    completeJs(gravar(), this, done);
}

} // namespace vexo
