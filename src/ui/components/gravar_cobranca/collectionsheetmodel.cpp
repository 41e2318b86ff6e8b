/*
 * Shared half of the two recording sheets. setTitle stores the title's six texts. headerBase and
 * titleLineBase build the ERP history rows from those texts, the application state and the session
 * token. recordAndClose runs recordCollection, keeps both answers, closes the sheet and reports a
 * refused header. A subclass calls headerBase first and passes its result to titleLineBase, so
 * both rows carry the same customer, route and token.
 */
#include "components/gravar_cobranca/collectionsheetmodel.h"

#include "app/appstate.h"
#include "auth/authstate.h"
#include "components/gravar_cobranca/collectionrecording.h"
#include "shell/jscompletion.h"

namespace vexo {

void CollectionSheetModel::setTitle(const QVariantMap &title)
{
    // A missing key gives an invalid QVariant, so a missing key and a null value both become an
    // empty QString.
    const auto text = [&title](const char *key) {
        const QVariant value = title.value(QLatin1String(key));
        return value.isNull() ? QString() : value.toString();
    };
    m_codcli = text("codcli");
    m_telcob = text("telcob");
    m_numtransvenda = text("numtransvenda");
    m_duplic = text("duplic");
    m_prest = text("prest");
    m_codfilial = text("codfilial");
    emit titleChanged();
}

void CollectionSheetModel::runRecord(const QJSValue &done)
{
    completeJs(record(), this, done);
}

INSERTpchistcobCall::Args CollectionSheetModel::headerBase() const
{
    const AppState &state = AppState::instance();
    INSERTpchistcobCall::Args header;
    header.codfunc = int(state.codusur());
    // An empty customer becomes "0" here, and titleLineBase copies this already-converted value.
    header.codcli = zeroIfEmpty(m_codcli);
    header.telcob = m_telcob;
    header.rotaapi = state.ROTAAPI();
    // Without a session token the header goes out with an empty token; nothing stops the call
    // here.
    header.token = currentJwtToken().value_or(QString());
    return header;
}

INSERTpchistcobiCall::Args CollectionSheetModel::titleLineBase(const INSERTpchistcobCall::Args &header) const
{
    INSERTpchistcobiCall::Args line;
    line.numtransvenda = m_numtransvenda;
    line.duplic = m_duplic;
    line.prest = m_prest;
    line.codfilial = m_codfilial;
    line.codcli = header.codcli; // same customer as the header; never an empty number
    line.rotaapi = header.rotaapi;
    line.token = header.token;
    return line;
}

QFuture<void> CollectionSheetModel::recordAndClose(const INSERTpchistcobCall::Args &header,
                                                   const INSERTpchistcobiCall::Args &titleLine)
{
    // Passing `this` as the context drops the continuation if the sheet is destroyed before the
    // chain finishes.
    return recordCollection(header, titleLine, this).then(this, [this](const CollectionRecordOutcome &outcome) {
        m_headerResponse = outcome.header;
        m_syncResponse = outcome.sync;
        // The answers are stored before the close request, so whoever handles the close can
        // already read lastHeaderResponse and lastSyncResponse.
        requestClose();
        if (!outcome.recorded())
            reportUnrecordedCollection(outcome.header);
    });
}

} // namespace vexo
