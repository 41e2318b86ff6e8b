/*
 * Holds one debtor customer's open titles and the company's message template, both fetched in
 * parallel by rebuild. Each fetch takes a serial number, so only the newest answer is stored. The
 * route setters fill optional customer fields. sendMessage combines those fields with one title's
 * values to compose the message, hands it to WhatsApp and then emits automatedRecordRequested with
 * the sheet parameters. openManualRecord emits a similar map without sending anything. The table's
 * cell maps are rebuilt from the records by rowsOf on every titles answer.
 */
#include "pages/lista_titulos_deb_s_u_p_a/listatitulosdebsupamodel.h"

#include "actions/montarmensagem.h"
#include "actions/sendwhatsappmessage.h"
#include "app/appstate.h"
#include "app/usermessages.h"
#include "auth/authstate.h"
#include "backend/api_requests/supaselectgroup.h"
#include "backend/schema/recordlist.h"
#include "backend/supabase/futureutil.h"
#include "backend/supabase/tables.h"
#include "components/gravar_cobranca/collectionrecording.h"
#include "kit/appdatatablecontroller.h"
#include "kit/formats.h"
#include "shell/jscompletion.h"
#include "shell/navigation.h"

#include <QDebug>
#include <QLocale>

#include <memory>

namespace vexo {

namespace {

// Replaces an empty text with a single "." so a blank date or digit line never reaches a cell or
// the message; non-empty text passes through unchanged.
QString dotIfEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(".") : text;
}

} // namespace

ListaTitulosDebSUPAModel::ListaTitulosDebSUPAModel(QObject *parent)
    : PageModel(parent), m_table(new ui::AppDataTableController(this))
{
    // Any application-state change reruns both queries; runRebuild discards the returned future.
    connect(&AppState::instance(), &AppState::changed, this, &ListaTitulosDebSUPAModel::runRebuild);
}

void ListaTitulosDebSUPAModel::setCodcli(const QVariant &value)
{
    // Only a variant that is valid, non-null and converts to a 64-bit integer becomes a code, e.g.
    // "123" gives 123, while "abc" or an undefined parameter gives none.
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // A value that fails conversion clears any earlier code instead of keeping it.
    m_codcli = value.isValid() && !value.isNull() && ok ? std::optional<qint64>(number) : std::nullopt;
    // Emitted on every call, even when the value did not change.
    emit routeChanged();
}

void ListaTitulosDebSUPAModel::setText(std::optional<QString> &field, const QVariant &value)
{
    // Any valid non-null variant is kept as its string form, so a number becomes its decimal text;
    // undefined or null clears the field.
    field = value.isValid() && !value.isNull() ? std::optional<QString>(value.toString()) : std::nullopt;
    emit routeChanged();
}

QFuture<void> ListaTitulosDebSUPAModel::rebuild()
{
    auto promise = makeSharedPromise<void>();
    // Counts outstanding queries; the shared_ptr keeps it alive after rebuild returns, and
    // whichever answer comes second brings it to zero and resolves the promise.
    auto pending = std::make_shared<int>(2);
    const auto oneDone = [promise, pending] {
        if (--*pending == 0)
            resolvePromise(promise);
    };
    queryTemplate().then(this, oneDone);
    requestTitles().then(this, oneDone);
    return promise->future();
}

QFuture<void> ListaTitulosDebSUPAModel::queryTemplate()
{
    // Incrementing before the query starts marks this request as the newest; if a later rebuild
    // raises the serial, this answer fails the check below and is dropped.
    const quint64 serial = ++m_templateSerial;
    const qint64 empresa = AppState::instance().empresa();
    return ModelomensagemTable()
        .querySingleRow([empresa](PostgrestFilter q) {
            return q.eq(QStringLiteral("codempresa"), empresa).eq(QStringLiteral("n8n"), false);
        })
        .then(this, [this, serial](const QList<ModelomensagemRow> &rows) {
            // Stale answer: neither the template nor templateAnswered changes.
            if (serial != m_templateSerial)
                return;
            // Reset first so an empty result or a throwing modelo() leaves no template, rather
            // than a previous company's text.
            m_template.reset();
            if (!rows.isEmpty()) {
                try {
                    // A throw here is logged and leaves the template absent, which sendMessage
                    // then reports to the user instead of sending.
                    m_template = rows.first().modelo();
                } catch (const std::exception &e) {
                    qWarning().noquote() << "message template unusable:" << e.what();
                }
            }
            // Set after an empty or failed result too, so the screen stops waiting in each of
            // these cases.
            m_templateAnswered = true;
            emit templateChanged();
        });
}

QFuture<void> ListaTitulosDebSUPAModel::requestTitles()
{
    // Same serial scheme as queryTemplate, so a slower, older titles answer cannot overwrite a
    // newer one.
    const quint64 serial = ++m_titlesSerial;
    BuscardadosFINANCEIROListaTituloDebCall::Args args;
    args.rotaapi = QStringLiteral("FINANCEIROListaTituloDeb");
    // The stored 64-bit code is passed as int; without a code the argument is absent.
    args.codcli = m_codcli ? std::optional<int>(int(*m_codcli)) : std::nullopt;
    // Without a current token the key is sent as an empty string.
    args.key = currentJwtToken().value_or(QString());
    return SUPASelectGroup::buscardadosFINANCEIROListaTituloDebCall.call(args).then(
        this, [this, serial](const ApiCallResponse &response) {
            if (serial != m_titlesSerial)
                return;
            // A body that is not a list leaves an empty, usable table.
            const RecordList<FINANCEIROListaTituloDebStruct> list =
                recordsFromJson<FINANCEIROListaTituloDebStruct>(response.jsonBody.value_or(Json()));
            // A parse failure is only logged; the list's records still replace the table below.
            if (!list.ok())
                qWarning().noquote() << "titles answer not shown:" << list.error;
            // Records and cell maps are replaced together so the row index titleAt receives
            // matches the row the user tapped.
            m_titles = list.records;
            m_rows = rowsOf(m_titles);
            m_titlesAnswered = true;
            emit titlesChanged();
        });
}

QString ListaTitulosDebSUPAModel::plainDecimal(double value)
{
    // The 'f' format never uses an exponent, so 1e20 is written out in full digits and then gains
    // ".0".
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // Infinity and NaN texts get no suffix; any text that already has a dot, such as "0.5", is
    // left as it is.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1String("inf")) && !text.contains(QLatin1String("nan")))
        text += QStringLiteral(".0");
    return text;
}

QVariantMap ListaTitulosDebSUPAModel::cellsOf(const FINANCEIROListaTituloDebStruct &title)
{
    // The amount is grouped with a pt_BR pattern for display only; an empty result becomes "0" in
    // the map below.
    const QString valor = formatNumber(title.fValor(), FormatType::Custom, std::nullopt,
                                       QStringLiteral("###,###.##"), QStringLiteral("pt_BR"));
    return {
        {QStringLiteral("duplic"), zeroIfEmpty(title.sDuplicprest())},
        {QStringLiteral("valor"), valor.isEmpty() ? QStringLiteral("0") : valor},
        {QStringLiteral("dtvenc"), dotIfEmpty(title.dDtvenc())},
        {QStringLiteral("cobrancas"), QString::number(title.iCobrancas())},
    };
}

QVariantList ListaTitulosDebSUPAModel::rowsOf(const QList<FINANCEIROListaTituloDebStruct> &titles)
{
    QVariantList rows;
    // One map per title, appended in record order so table row i describes m_titles[i].
    rows.reserve(titles.size());
    for (const FINANCEIROListaTituloDebStruct &title : titles)
        rows.append(cellsOf(title));
    return rows;
}

const FINANCEIROListaTituloDebStruct *ListaTitulosDebSUPAModel::titleAt(int row) const
{
    // Negative or too-large rows give null, which both callers treat as nothing to do.
    return row >= 0 && row < m_titles.size() ? &m_titles[row] : nullptr;
}

QFuture<void> ListaTitulosDebSUPAModel::sendMessage(int row)
{
    const FINANCEIROListaTituloDebStruct *title = titleAt(row);
    if (!title)
        return QtFuture::makeReadyFuture();
    // montarMensagem needs all three; if any is absent the user sees a 3-second snackbar and no
    // message is built or sent.
    if (!m_template || !m_cliente || !m_cnpjcliente) {
        // Nothing to build the message from: say so rather than ignore the tap.
        UserMessages::instance().showSnackBar(
            QStringLiteral("Sem modelo de mensagem para a empresa: configure-o antes de enviar."), 3000,
            QStringLiteral("#ff5963"));
        return QtFuture::makeReadyFuture();
    }
    // The amount goes in as plainDecimal text, e.g. 1234.5 as "1234.5", not in the table's grouped
    // form.
    m_mensagem = montarMensagem(*m_template, *m_cliente, plainDecimal(title->fValor()),
                                dotIfEmpty(title->dDtemissao()), dotIfEmpty(title->dDtvenc()),
                                *m_cnpjcliente, zeroIfEmpty(title->sDuplicprest()),
                                dotIfEmpty(title->sLinhadigformatada()));
    emit mensagemChanged();

    // Built by value now, so the callback below never reads through the title pointer, which a
    // rebuild replacing m_titles could invalidate.
    const QVariantMap sheet{
        {QStringLiteral("codcli"), zeroIfEmpty(m_codcli ? std::optional<QString>(QString::number(*m_codcli)) : std::nullopt)},
        {QStringLiteral("telcob"), m_telcob.value_or(QString())},
        {QStringLiteral("numtransvenda"), QString::number(title->iNumtransvenda())},
        {QStringLiteral("duplic"), QString::number(title->iDuplic())},
        {QStringLiteral("prest"), zeroIfEmpty(title->sPrest())},
        {QStringLiteral("codfilial"), QString::number(title->iCodfilial())},
    };
    // Whatever way the hand-off took (or none), the recording sheet follows: its text asks
    // the collector to record only a message that was really sent.
    auto promise = makeSharedPromise<void>();
    // An absent formatted phone is passed as empty text; the returned future finishes only once
    // this callback has emitted the sheet request.
    sendWhatsAppMessage(m_telcobformatado.value_or(QString()), m_mensagem, this,
                        [this, sheet, promise](WhatsAppHandOff) {
                            emit automatedRecordRequested(sheet);
                            resolvePromise(promise);
                        });
    return promise->future();
}

void ListaTitulosDebSUPAModel::runSendMessage(int row, const QJSValue &done)
{
    completeJs(sendMessage(row), this, done);
}

void ListaTitulosDebSUPAModel::openManualRecord(int row)
{
    const FINANCEIROListaTituloDebStruct *title = titleAt(row);
    if (!title)
        return;
    // Carries the same title values as the automated sheet, but prest is passed as the raw text
    // and no message is built or sent.
    emit manualRecordRequested({
        {QStringLiteral("codcli"), zeroIfEmpty(m_codcli ? std::optional<QString>(QString::number(*m_codcli)) : std::nullopt)},
        {QStringLiteral("numtransvenda"), QString::number(title->iNumtransvenda())},
        {QStringLiteral("duplic"), QString::number(title->iDuplic())},
        {QStringLiteral("prest"), title->sPrest()},
        {QStringLiteral("codfilial"), QString::number(title->iCodfilial())},
        {QStringLiteral("telcob"), m_telcob.value_or(QString())},
    });
}

void ListaTitulosDebSUPAModel::openTemplateEditor() const
{
    navigate([](AppRouter &router) { router.pushNamed(QStringLiteral("configmensagem")); });
}

void ListaTitulosDebSUPAModel::goBack() const
{
    navigate([](AppRouter &router) { router.pop(); });
}

} // namespace vexo
