/*
 * Issues one SupaSelectUsuarioCall with the current uid and JWT and handles the answer on
 * `context`. A shared QPromise links that continuation, and the alert's close callback, to the
 * returned future.
 */
#include "actions/atualizarid.h"

#include "app/appstate.h"
#include "app/usermessages.h"
#include "auth/authstate.h"
#include "backend/api_requests/supaselectusuariocall.h"

#include <QPromise>

#include <memory>

namespace vexo {

namespace {

// A whole number (JSON 4 or 4.0); absent for anything else, a list of rows included.
std::optional<qint64> wholeNumber(const std::optional<Json> &value)
{
    // 4 gives 4 and 4.0 gives 4. 4.5, "4", null, an absent value and arrays all give nothing.
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_number_integer())
        return value->get<qint64>();
    if (value->is_number_float()) {
        const double d = value->get<double>();
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return static_cast<qint64>(d);
    }
    return std::nullopt;
}

} // namespace

QFuture<void> atualizarID(QObject *context)
{
    // Held by a shared pointer because both the continuation and the alert's callback must keep
    // the promise alive after this function returns.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    SupaSelectUsuarioCall()
        .call({.id = currentUserUid(), .token = currentJwtToken().value_or(QString())})
        .then(context, [context, promise](const ApiCallResponse &response) {
            if (!response.succeeded()) {
                // The future finishes only when the alert is closed, so a caller waiting on it
                // resumes after the user dismisses the dialog.
                UserMessages::instance().showAlert(QStringLiteral("Erro"),
                                                   QStringLiteral("Erro ao buscar dados do Usuario"),
                                                   context, [promise] { promise->finish(); });
                return;
            }
            const Json body = response.jsonBody.value_or(Json());
            AppState &state = AppState::instance();
            if (const auto empresa = wholeNumber(SupaSelectUsuarioCall::empresa(body))) {
                state.setEmpresa(*empresa);
                // codusur is stored only when empresa was. A row with codusur but no usable
                // empresa changes nothing.
                if (const auto codusur = wholeNumber(SupaSelectUsuarioCall::codusur(body)))
                    state.setCodusur(*codusur);
            }
            promise->finish();
        });
    return promise->future();
}

} // namespace vexo
