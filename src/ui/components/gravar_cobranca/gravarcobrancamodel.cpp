#include "components/gravar_cobranca/gravarcobrancamodel.h"

#include "app/appstate.h"
#include "auth/authstate.h"
#include "components/gravar_cobranca/collectionrecording.h"
#include "shell/jscompletion.h"

namespace vexo {

namespace {
const QString kAutomatedNote = QStringLiteral("Mensagem Automatizada WHATSAPP");
const QString kStatus = QStringLiteral("WHATSAPP");
} // namespace

GravarCobrancaModel::GravarCobrancaModel(QObject *parent)
    : SheetModel(parent)
{
}

void GravarCobrancaModel::setParameters(const QString &codcli, const QString &telcob,
                                        const QString &numtransvenda, const QString &duplic,
                                        const QString &prest, const QString &codfilial)
{
    m_codcli = codcli;
    m_telcob = telcob;
    m_numtransvenda = numtransvenda;
    m_duplic = duplic;
    m_prest = prest;
    m_codfilial = codfilial;
    emit parametersChanged();
}

QFuture<void> GravarCobrancaModel::record()
{
    const AppState &state = AppState::instance();
    const QString token = currentJwtToken().value_or(QString());

    INSERTpchistcobCall::Args header;
    header.codfunc = int(state.codusur());
    header.codcli = zeroIfEmpty(m_codcli);
    header.telcob = zeroIfEmpty(m_telcob);
    header.obs1 = kAutomatedNote;
    header.rotaapi = state.ROTAAPI();
    header.statuscob = kStatus;
    header.inserestatuscob = QStringLiteral("S");
    header.token = token;

    INSERTpchistcobiCall::Args line;
    line.numtransvenda = m_numtransvenda;
    line.duplic = m_duplic;
    line.prest = m_prest;
    line.codfilial = m_codfilial;
    line.codcli = header.codcli; // same customer as the header; never an empty number
    line.rotaapi = state.ROTAAPI();
    line.statuscob = kStatus;
    line.inserestatuscob = QStringLiteral("S");
    line.token = token;

    return recordCollection(header, line, this).then(this, [this](const CollectionRecordOutcome &outcome) {
        m_headerResponse = outcome.header;
        m_syncResponse = outcome.sync;
        requestClose();
        if (!outcome.recorded())
            reportUnrecordedCollection(outcome.header);
    });
}

void GravarCobrancaModel::runRecord(const QJSValue &done)
{
    completeJs(record(), this, done);
}

} // namespace vexo
