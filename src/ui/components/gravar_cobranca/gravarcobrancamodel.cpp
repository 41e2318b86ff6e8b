/*
 * Fills the automated sheet's rows with the fixed WhatsApp status and note, marking both rows "S".
 * It ignores whatever statuscob() holds.
 */
#include "components/gravar_cobranca/gravarcobrancamodel.h"

#include "components/gravar_cobranca/collectionrecording.h"

namespace vexo {

namespace {
const QString kAutomatedNote = QStringLiteral("Mensagem Automatizada WHATSAPP");
const QString kStatus = QStringLiteral("WHATSAPP");
} // namespace

QFuture<void> GravarCobrancaModel::record()
{
    INSERTpchistcobCall::Args header = headerBase();
    // Unlike headerBase, which copies telcob as it is, this sheet sends "0" for an empty phone.
    header.telcob = zeroIfEmpty(telcob());
    header.obs1 = kAutomatedNote;
    header.statuscob = kStatus;
    header.inserestatuscob = QStringLiteral("S");

    INSERTpchistcobiCall::Args line = titleLineBase(header);
    line.statuscob = kStatus;
    line.inserestatuscob = QStringLiteral("S");

    return recordAndClose(header, line);
}

} // namespace vexo
