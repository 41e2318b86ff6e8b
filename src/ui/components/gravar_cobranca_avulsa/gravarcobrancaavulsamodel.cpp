#include "components/gravar_cobranca_avulsa/gravarcobrancaavulsamodel.h"

#include "app/appstate.h"
#include "auth/authstate.h"
#include "backend/api_requests/supaselectgroup.h"
#include "components/gravar_cobranca/collectionrecording.h"
#include "kit/formats.h"
#include "kit/formfieldcontroller.h"
#include "shell/jscompletion.h"

namespace vexo {

GravarCobrancaAvulsaModel::GravarCobrancaAvulsaModel(QObject *parent)
    : SheetModel(parent), m_statusController(new ui::FormFieldController(this))
{
    connect(m_statusController, &ui::FormFieldController::valueChanged, this,
            &GravarCobrancaAvulsaModel::onStatusChosen);
}

void GravarCobrancaAvulsaModel::setParameters(const QString &codcli, const QString &numtransvenda,
                                              const QString &duplic, const QString &prest,
                                              const QString &codfilial, const QString &telcob)
{
    m_codcli = codcli;
    m_numtransvenda = numtransvenda;
    m_duplic = duplic;
    m_prest = prest;
    m_codfilial = codfilial;
    m_telcob = telcob;
    emit parametersChanged();
}

QFuture<void> GravarCobrancaAvulsaModel::loadStatuses()
{
    BuscardadosFINANCEIROStatusCobCall::Args args;
    args.key = currentJwtToken().value_or(QString());
    return SUPASelectGroup::buscardadosFINANCEIROStatusCobCall.call(args).then(
        this, [this](const ApiCallResponse &response) {
            // An answer without the two lists (a failure, an error object) leaves an empty,
            // usable drop-down; lists of different lengths pair up as far as both go.
            const Json body = response.jsonBody.value_or(Json());
            const QList<int> codes = BuscardadosFINANCEIROStatusCobCall::codstatuscob(body).value_or(QList<int>());
            const QStringList labels = BuscardadosFINANCEIROStatusCobCall::statuscob(body).value_or(QStringList());
            const qsizetype pairs = std::min(codes.size(), labels.size());
            m_statusCodes = codes.mid(0, pairs);
            m_statusLabels = labels.mid(0, pairs);
            m_statusLoaded = true;
            emit statusListChanged();
        });
}

QVariantList GravarCobrancaAvulsaModel::statusCodes() const
{
    QVariantList codes;
    codes.reserve(m_statusCodes.size());
    for (int code : m_statusCodes)
        codes.append(code);
    return codes;
}

void GravarCobrancaAvulsaModel::onStatusChosen(const QVariant &value)
{
    bool ok = false;
    const int code = value.toInt(&ok);
    m_statusSelected = value.isValid() && ok ? std::optional<int>(code) : std::nullopt;
    emit selectionChanged();
}

void GravarCobrancaAvulsaModel::datePickerClosed(const QDate &picked)
{
    if (picked.isValid())
        m_datePicked = picked;
    m_dateText = m_datePicked ? dateTimeFormat(m_datePicked->startOfDay(), QStringLiteral("pt"))
                              : QString();
    emit dateChanged();
    emit selectionChanged();
}

QString GravarCobrancaAvulsaModel::returnDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

QFuture<void> GravarCobrancaAvulsaModel::record()
{
    if (!canRecord())
        return QtFuture::makeReadyFuture();
    const AppState &state = AppState::instance();
    const QString token = currentJwtToken().value_or(QString());
    const QString status = QString::number(*m_statusSelected);

    INSERTpchistcobCall::Args header;
    header.codfunc = int(state.codusur());
    header.codcli = zeroIfEmpty(m_codcli);
    header.telcob = m_telcob;
    header.obs1 = m_note;
    header.rotaapi = state.ROTAAPI();
    header.inserestatuscob = QStringLiteral("N");
    header.codstatuscob = status;
    header.statuscob = std::nullopt;
    header.dataretorno = returnDateText(*m_datePicked);
    header.token = token;

    INSERTpchistcobiCall::Args line;
    line.numtransvenda = m_numtransvenda;
    line.duplic = m_duplic;
    line.prest = m_prest;
    line.codfilial = m_codfilial;
    line.codcli = header.codcli; // same customer as the header; never an empty number
    line.rotaapi = state.ROTAAPI();
    line.inserestatuscob = QStringLiteral("N");
    line.codstatuscob = status;
    line.token = token;

    return recordCollection(header, line, this).then(this, [this](const CollectionRecordOutcome &outcome) {
        m_headerResponse = outcome.header;
        m_syncResponse = outcome.sync;
        requestClose();
        if (!outcome.recorded())
            reportUnrecordedCollection(outcome.header);
    });
}

void GravarCobrancaAvulsaModel::runRecord(const QJSValue &done)
{
    completeJs(record(), this, done);
}

} // namespace vexo
