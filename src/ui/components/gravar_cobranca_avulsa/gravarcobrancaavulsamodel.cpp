/*
 * Manual recording sheet. loadStatuses fills the paired status codes and labels. The status
 * controller's valueChanged sets the chosen code. datePickerClosed sets the date and its display
 * text. record builds the rows from these only when canRecord holds. Both a status change and a
 * date change emit selectionChanged, so the view re-reads canRecord after either.
 */
#include "components/gravar_cobranca_avulsa/gravarcobrancaavulsamodel.h"

#include "auth/authstate.h"
#include "backend/api_requests/supaselectgroup.h"
#include "kit/formats.h"
#include "kit/formfieldcontroller.h"

namespace vexo {

GravarCobrancaAvulsaModel::GravarCobrancaAvulsaModel(QObject *parent)
    : CollectionSheetModel(parent), m_statusController(new ui::FormFieldController(this))
{
    // Every value the drop-down's controller reports passes through onStatusChosen; nothing else
    // sets m_statusSelected.
    connect(m_statusController, &ui::FormFieldController::valueChanged, this,
            &GravarCobrancaAvulsaModel::onStatusChosen);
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
            // Example: 3 codes and 2 labels give 2 pairs, and the third code is dropped, so index
            // i always pairs a code with its label.
            const qsizetype pairs = std::min(codes.size(), labels.size());
            m_statusCodes = codes.mid(0, pairs);
            m_statusLabels = labels.mid(0, pairs);
            // This is set even when the answer carried no lists, so the spinner stops on a failure
            // too.
            m_statusLoaded = true;
            emit statusListChanged();
        });
}

QVariantList GravarCobrancaAvulsaModel::statusCodes() const
{
    QVariantList codes;
    // QML gets the codes as a QVariantList of ints, in the same order as statusLabels.
    codes.reserve(m_statusCodes.size());
    for (int code : m_statusCodes)
        codes.append(code);
    return codes;
}

void GravarCobrancaAvulsaModel::onStatusChosen(const QVariant &value)
{
    bool ok = false;
    const int code = value.toInt(&ok);
    // A value that is invalid or not convertible to an int clears the choice, and canRecord then
    // turns false.
    m_statusSelected = value.isValid() && ok ? std::optional<int>(code) : std::nullopt;
    emit selectionChanged();
}

void GravarCobrancaAvulsaModel::datePickerClosed(const QDate &picked)
{
    if (picked.isValid())
        m_datePicked = picked;
    // The text always follows m_datePicked, so a cancel before any pick leaves the field empty.
    m_dateText = m_datePicked ? dateTimeFormat(m_datePicked->startOfDay(), QStringLiteral("pt"))
                              : QString();
    emit dateChanged();
    emit selectionChanged();
}

QString GravarCobrancaAvulsaModel::returnDateText(const QDate &date)
{
    // The day is written as an ISO date followed by a fixed midnight time with milliseconds.
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

QFuture<void> GravarCobrancaAvulsaModel::record()
{
    // When a date or status is missing, no call is made, the sheet stays open and the returned
    // future is already finished.
    if (!canRecord())
        return QtFuture::makeReadyFuture();
    // The dereference is valid because canRecord checked both optionals.
    const QString status = QString::number(*m_statusSelected);

    INSERTpchistcobCall::Args header = headerBase();
    header.obs1 = m_note;
    // "N" rows carry the status by its code; the name field is explicitly unset, so only the code
    // reaches the ERP.
    header.inserestatuscob = QStringLiteral("N");
    header.codstatuscob = status;
    header.statuscob = std::nullopt;
    // The picked date goes only on the header; the title line gets no return date.
    header.dataretorno = returnDateText(*m_datePicked);

    INSERTpchistcobiCall::Args line = titleLineBase(header);
    line.inserestatuscob = QStringLiteral("N");
    line.codstatuscob = status;

    return recordAndClose(header, line);
}

} // namespace vexo
