/*
 * Chains the backend calls that record a collection: the header insert, then the title-line
 * insert, then a refresh of the two debtor lists. Each step continues on context's thread. A
 * failed header stops the chain; later failures do not. The outcome carries the header answer and,
 * when the chain went on, the refresh answer.
 */
#include "components/gravar_cobranca/collectionrecording.h"

#include "app/appstate.h"
#include "app/usermessages.h"
#include "auth/authstate.h"
#include "backend/api_requests/syncgroup.h"

namespace vexo {

namespace {

ObterJSONCall::Args refreshArgs(const QString &dataSet)
{
    const AppState &state = AppState::instance();
    ObterJSONCall::Args args;
    args.caminhoapi = dataSet;
    args.functionproxima = QStringLiteral("listasconsultaapi");
    args.empresa = int(state.empresa());
    args.rotaapi = state.ROTAAPI();
    // Without a saved token the key is sent empty.
    args.key = currentJwtToken().value_or(QString());
    return args;
}

} // namespace

QFuture<ApiCallResponse> refreshDebtorLists(QObject *context)
{
    // The client list is fetched first and the title list only when that succeeded; unwrap
    // flattens the nested future. The answer is always the client list's, whatever the title call
    // returned.
    return SyncGroup::obterJSONCall.call(refreshArgs(QStringLiteral("FINANCEIROListaClienteDeb")))
        .then(context, [context](const ApiCallResponse &debtors) {
            if (!debtors.succeeded())
                return QtFuture::makeReadyFuture(debtors);
            return SyncGroup::obterJSONCall.call(refreshArgs(QStringLiteral("FINANCEIROListaTituloDeb")))
                .then(context, [debtors](const ApiCallResponse &) { return debtors; });
        })
        .unwrap();
}

QFuture<CollectionRecordOutcome> recordCollection(const INSERTpchistcobCall::Args &header,
                                                  const INSERTpchistcobiCall::Args &titleLine,
                                                  QObject *context)
{
    return APIDelphiGroup::iNSERTpchistcobCall.call(header)
        .then(context, [titleLine, context](const ApiCallResponse &headerAnswer) {
            // sync stays nullopt when the header failed, which marks that the title line and the
            // refresh never ran.
            CollectionRecordOutcome outcome{headerAnswer, std::nullopt};
            if (!headerAnswer.succeeded())
                return QtFuture::makeReadyFuture(outcome);
            // The title-line answer is ignored: the refresh runs whether or not it succeeded.
            return APIDelphiGroup::iNSERTpchistcobiCall.call(titleLine)
                .then(context, [context](const ApiCallResponse &) { return refreshDebtorLists(context); })
                .unwrap()
                .then(context, [outcome](const ApiCallResponse &sync) mutable {
                    outcome.sync = sync;
                    return outcome;
                });
        })
        .unwrap();
}

void reportUnrecordedCollection(const ApiCallResponse &header)
{
    // A negative status code maps to "sem resposta"; e.g. 500 reads "status 500", -1 reads "status
    // sem resposta".
    const QString status = header.statusCode < 0 ? QStringLiteral("sem resposta")
                                                 : QString::number(header.statusCode);
    UserMessages::instance().showSnackBar(
        QStringLiteral("A cobrança não foi gravada no Winthor (status %1).").arg(status), 4000,
        QStringLiteral("#ff5963"), QStringLiteral("#ffffff"));
}

QString zeroIfEmpty(const std::optional<QString> &text)
{
    // Both nullopt and an empty string give "0".
    return text && !text->isEmpty() ? *text : QStringLiteral("0");
}

} // namespace vexo
