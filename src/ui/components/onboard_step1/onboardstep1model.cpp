/*
 * Company step of onboarding. load reads the companies, ordered by name, into two parallel lists.
 * choose shows a pick at once, writes it to the user's backend row and only then to the
 * application state. gravar upserts the user with the company and ERP user code 0, reads the
 * company's route from the host view and stores it as ROTAAPI. It then closes the sheet and asks
 * the gateway for the user lists. rebuild runs after each state change.
 */
#include "components/onboard_step1/onboardstep1model.h"

#include "app/appstate.h"
#include "auth/authstate.h"
#include "backend/supabase/tables.h"
#include "backend/api_requests/supaselectviewhostapicall.h"
#include "backend/api_requests/supaupsertusuariocall.h"
#include "backend/api_requests/syncgroup.h"
#include "shell/jscompletion.h"

namespace vexo {

OnboardStep1Model::OnboardStep1Model(QObject *parent)
    : OnboardStepModel(parent)
{
}

QFuture<void> OnboardStep1Model::load()
{
    return EmpresaTable()
        .queryRows([](PostgrestFilter q) { return q.order(QStringLiteral("nome"), /*ascending=*/true); })
        .then(this, [this](const QList<EmpresaRow> &rows) {
            m_companyIds.clear();
            m_companyNames.clear();
            for (const EmpresaRow &row : rows) {
                // The ids are qint64 QVariants; index i of companyIds belongs to index i of
                // companyNames.
                m_companyIds << QVariant::fromValue<qint64>(row.id());
                const QString name = row.nome();
                // A "." placeholder keeps an unnamed company visible and the two lists the same
                // length.
                m_companyNames << (name.isEmpty() ? QStringLiteral(".") : name);
            }
            // 0 names no company, so the drop-down starts on its hint; it is set before the
            // drop-down exists, so it is no pick of the user's.
            preselect(0);
            // companiesChanged also notifies `loading`, so the flag and the lists reach the view
            // together.
            m_loading = false;
            emit companiesChanged();
            rebuild();
        });
}

QFuture<void> OnboardStep1Model::choose(qint64 companyId)
{
    // The drop-down shows the pick before the backend write, but AppState::empresa changes only
    // once the update has answered.
    setDropDownValue(companyId);
    rebuild();
    return UsuariosTable()
        .update({{"empresa", companyId}},
                [](PostgrestFilter q) { return q.eq(QStringLiteral("id"), currentUserUid().toStdString()); })
        .then(this, [this, companyId](const QList<UsuariosRow> &) {
            AppState::instance().setEmpresa(companyId);
            rebuild();
        });
}

QFuture<void> OnboardStep1Model::gravar()
{
    AppState &state = AppState::instance();
    // Without a pick, company 0 is stored and upserted.
    const qint64 empresa = pickedId().value_or(0);
    state.update([&] { state.setEmpresa(empresa); });
    const QString uid = currentUserUid();
    return SupaUpsertUsuarioCall()
        .call({.codusur = 0, .empresa = int(empresa), .id = uid})
        .then(this, [uid](const ApiCallResponse &) { return SupaSelectViewhostapiCall().call({.id = uid}); })
        .unwrap()
        .then(this, [this](const ApiCallResponse &hostapi) {
            AppState &state = AppState::instance();
            // A company without a route row leaves the route empty, so the next step asks for
            // a company again instead of reading another company's data.
            const auto rota = SupaSelectViewhostapiCall::rota(hostapi.jsonBody.value_or(Json()));
            // A string route is used as is, and any other non-null JSON value is dumped as text,
            // so 7 becomes "7". A JSON null ends up empty here, and the line below then turns it
            // into "TESTE", as it does an empty string. Only an absent field leaves the route
            // empty.
            QString route = rota && rota->is_string() ? QString::fromStdString(rota->get<std::string>())
                          : rota && !rota->is_null() ? QString::fromStdString(rota->dump())
                                                     : QString();
            if (rota && route.isEmpty())
                route = QStringLiteral("TESTE");
            state.setROTAAPI(route);
            rebuild();
            // The sheet closes before the gateway call below, so the user does not wait for it.
            requestClose();
            return ObterJSONCall().call({.caminhoapi = QStringLiteral("usuarios"),
                                         .functionproxima = QStringLiteral("listasconsultaapi"),
                                         .empresa = int(state.empresa()),
                                         .rotaapi = state.ROTAAPI(),
                                         .key = currentJwtToken().value_or(QString())});
        })
        .unwrap()
        .then(this, [this](const ApiCallResponse &) { rebuild(); });
}

void OnboardStep1Model::runLoad(const QJSValue &done)
{
    completeJs(load(), this, done);
}

void OnboardStep1Model::runChoose(const QVariant &companyId, const QJSValue &done)
{
    // A companyId that is not numeric converts to 0.
    completeJs(choose(companyId.toLongLong()), this, done);
}

void OnboardStep1Model::runGravar(const QJSValue &done)
{
    completeJs(gravar(), this, done);
}

} // namespace vexo
