/*
 * Runs the debtor-customer list screen. Filter edits are stored and debounced per field, then call
 * refresh, which empties the request cache and calls rebuild. rebuild goes through the cache and,
 * when a real request was issued, shows its answer only if no newer request has started since.
 * Answers become customer records plus one display map per card. Backend change notifications, the
 * sync dialog and the state's changed signal all end in rebuild or refresh, and the per-card
 * actions look the customer up by index.
 */
#include "pages/lista_clientes_deb_s_u_p_a/listaclientesdebsupamodel.h"

#include "actions/conectar.h"
#include "actions/desconectar.h"
#include "app/appstate.h"
#include "app/usermessages.h"
#include "auth/authstate.h"
#include "backend/api_requests/automacaogroup.h"
#include "backend/api_requests/supaselectgroup.h"
#include "backend/schema/recordlist.h"
#include "backend/supabase/futureutil.h"
#include "components/gravar_cobranca/collectionrecording.h"
#include "kit/debouncer.h"
#include "kit/formats.h"
#include "kit/nav/paramtype.h"
#include "shell/jscompletion.h"
#include "shell/navigation.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace vexo {

namespace {

const QString kSecondary = QStringLiteral("#39d2c0");
const QString kAlternate = QStringLiteral("#ff5963");
const QString kPrimaryText = QStringLiteral("#101213");
const QString kNotWhatsApp = QStringLiteral("Número Não é WhatsApp");

// Formats a money value with the custom grouping pattern in the pt_BR locale; an empty result from
// formatNumber is shown as "0".
QString moneyText(double value)
{
    const QString text = formatNumber(value, FormatType::Custom, std::nullopt,
                                      QStringLiteral("###,####.00"), QStringLiteral("pt_BR"));
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// The map one card binds to; the title is the code, a hyphen and the name passed through
// zeroIfEmpty.
QVariantMap cardOf(const FINANCEIROListaClienteDebStruct &c)
{
    return {
        {QStringLiteral("codcli"), c.iCodcli()},
        {QStringLiteral("title"), QString::number(c.iCodcli()) + QLatin1Char('-') + zeroIfEmpty(c.sCliente())},
        {QStringLiteral("titulos"), QString::number(c.iQtdetitulos())},
        {QStringLiteral("valor"), moneyText(c.fValordeb())},
        {QStringLiteral("cobrancas"), QString::number(c.iCobrancas())},
    };
}

} // namespace

int ListaClientesDebSUPAModel::debounceDelayMs(Field field)
{
    // Dates wait 3000 ms against 400 ms for the code and 300 ms for the name, so a date typed in
    // one go usually costs a single request rather than one per keystroke.
    switch (field) {
    case CodeField: return 400;
    case NameField: return 300;
    case StartDateField:
    case EndDateField: return 3000;
    }
    // Reached only for a value outside the enum.
    return 0;
}

QString ListaClientesDebSUPAModel::debounceKey(Field field)
{
    // Keys are numbered from 1: CodeField gives "_model.textController1" and EndDateField gives
    // "_model.textController4". Each field debounces on its own key, and the destructor cancels by
    // the same keys.
    return QStringLiteral("_model.textController%1").arg(int(field) + 1);
}

ListaClientesDebSUPAModel::ListaClientesDebSUPAModel(QObject *parent)
    : PageModel(parent), m_cache(10)
{
    // A change of shared state only rebuilds, which reuses the cached answer unless a refresh has
    // cleared it.
    connect(&AppState::instance(), &AppState::changed, this, &ListaClientesDebSUPAModel::rebuild);
}

ListaClientesDebSUPAModel::~ListaClientesDebSUPAModel()
{
    // Typed changes still waiting must not refresh a screen that is gone.
    for (Field field : {CodeField, NameField, StartDateField, EndDateField})
        Debouncer::instance().cancel(debounceKey(field));
}

void ListaClientesDebSUPAModel::setFiltersVisible(bool visible)
{
    // Emits only on a real change.
    if (m_filtersVisible == visible)
        return;
    m_filtersVisible = visible;
    emit filtersVisibleChanged();
}

void ListaClientesDebSUPAModel::start()
{
    // The first build runs before the timer, so the request starts before the first frame; the
    // zero-delay timer runs afterFirstFrame once the event loop is back.
    rebuild();
    QTimer::singleShot(0, this, &ListaClientesDebSUPAModel::afterFirstFrame);
}

void ListaClientesDebSUPAModel::afterFirstFrame()
{
    subscribeToChanges();
    // Set directly rather than through editField, so no debounce or refresh follows. The request
    // already under way sent kEmptyStartDate for the empty field.
    m_filters[StartDateField] = kInitialStartDate;
    emit filtersChanged();
}

void ListaClientesDebSUPAModel::subscribeToChanges()
{
    // conectar replaces any earlier subscription of the channel, so reopening the screen
    // never leaves two callbacks; the guard keeps a closed screen from acting.
    QPointer<ListaClientesDebSUPAModel> self(this);
    // desconectar is awaited first so conectar only runs once the old subscription is gone; each
    // notification then refreshes the list.
    desconectar().then(this, [self] {
        conectar([self] {
            if (self)
                self->refresh();
        });
    });
}

void ListaClientesDebSUPAModel::rebuild()
{
    // On a cache miss performRequest calls requestList, which bumps m_requestSerial; comparing the
    // serial before and after tells a new request from a cached answer.
    const quint64 before = m_requestSerial;
    QFuture<ApiCallResponse> answer = clientestitulos([this] { return requestList(); });
    if (m_requestSerial == before)
        return; // served from the cache: the answer is (or will be) shown already
    const quint64 serial = m_requestSerial;
    // The serial check drops an answer if another request started while this one ran, for example
    // request 3 answering after request 4 was issued.
    answer.then(this, [this, serial](const ApiCallResponse &response) {
        if (serial != m_requestSerial)
            return;
        showAnswer(response);
    });
}

QFuture<ApiCallResponse> ListaClientesDebSUPAModel::clientestitulos(
    const std::function<QFuture<ApiCallResponse>()> &requestFn)
{
    // While the cache holds an answer, calls return it without calling requestFn.
    return m_cache.performRequest(requestFn);
}

QFuture<ApiCallResponse> ListaClientesDebSUPAModel::requestList()
{
    // Incremented before the call, so rebuild can see that a request was made even when the call
    // answers at once.
    ++m_requestSerial;
    BuscardadosFINANCEIROListaClienteDebCall::Args args;
    args.rotaapi = QStringLiteral("FINANCEIROListaClienteDeb");
    args.key = currentJwtToken().value_or(QString());
    args.maxRecords = kMaxRecords;
    args.codcli = m_filters[CodeField];
    args.cliente = m_filters[NameField];
    // An empty start date is sent as kEmptyStartDate; the end date is sent as typed, empty
    // included.
    args.dtinicial = m_filters[StartDateField].isEmpty() ? kEmptyStartDate : m_filters[StartDateField];
    args.dtfinal = m_filters[EndDateField];
    return SUPASelectGroup::buscardadosFINANCEIROListaClienteDebCall.call(args);
}

void ListaClientesDebSUPAModel::showAnswer(const ApiCallResponse &response)
{
    // A body that is not a list (a failed call, an error object) reads as no customers.
    const RecordList<FINANCEIROListaClienteDebStruct> list =
        recordsFromJson<FINANCEIROListaClienteDebStruct>(response.jsonBody.value_or(Json()));
    // The warning is only logged; the records that were read are still shown, so an unreadable
    // answer clears the list.
    if (!list.ok())
        qWarning().noquote() << "debtor list answer not shown:" << list.error;
    m_customers = list.records;
    m_cards.clear();
    for (const FINANCEIROListaClienteDebStruct &customer : m_customers)
        m_cards.append(cardOf(customer));
    // The only place m_apiRequestCompleted becomes true, which ends any waitForApiRequestCompleted
    // poll.
    m_answered = true;
    m_apiRequestCompleted = true;
    emit listChanged();
}

void ListaClientesDebSUPAModel::editField(Field field, const QString &text)
{
    // Rejects out-of-range field values coming from QML and unchanged text, so an identical write
    // neither emits nor restarts the quiet time.
    if (field < CodeField || field > EndDateField || m_filters[field] == text)
        return;
    m_filters[field] = text;
    emit filtersChanged();
    // Every edit restarts this field's timer, so only the last edit refreshes, once the field's
    // delay has passed.
    Debouncer::instance().debounce(debounceKey(field), debounceDelayMs(field), this, [this] { refresh(); });
}

QFuture<void> ListaClientesDebSUPAModel::refresh()
{
    // The flag is cleared and announced before rebuild, so waiters and the screen see the list as
    // pending until this request's answer is shown; an answer dropped by the serial check never
    // sets it.
    clearClientestitulosCache();
    m_apiRequestCompleted = false;
    emit listChanged();
    rebuild();
    return waitForApiRequestCompleted();
}

QFuture<void> ListaClientesDebSUPAModel::waitForApiRequestCompleted()
{
    auto promise = makeSharedPromise<void>();
    // Polls like the screen always did; bounded by the screen's life, since the timer
    // (and with it the promise, which then finishes) goes with the model.
    auto *timer = new QTimer(this);
    // Checks every 50 ms and resolves at the first tick that sees the flag, so a flag that is
    // already true resolves within one interval.
    timer->setInterval(50);
    connect(timer, &QTimer::timeout, this, [this, timer, promise] {
        if (!m_apiRequestCompleted)
            return;
        timer->stop();
        timer->deleteLater();
        resolvePromise(promise);
    });
    timer->start();
    return promise->future();
}

QFuture<void> ListaClientesDebSUPAModel::sync()
{
    auto promise = makeSharedPromise<void>();
    UserMessages::instance().showAlert(
        QStringLiteral("Início da Sincronização"), QStringLiteral("Sincronização das tabelas solicitada"), this,
        [this, promise] {
            // Runs only after the user closes the dialog; the returned future finishes after the
            // refetch answer has arrived and rebuild has run.
            refreshDebtorLists(this).then(this, [this, promise](const ApiCallResponse &first) {
                m_syncResponse = first;
                rebuild();
                resolvePromise(promise);
            });
        });
    return promise->future();
}

void ListaClientesDebSUPAModel::runSync(const QJSValue &done)
{
    completeJs(sync(), this, done);
}

const FINANCEIROListaClienteDebStruct *ListaClientesDebSUPAModel::customerAt(int index) const
{
    // Null for an index outside the current list, for example -1 or a card index left over after
    // the list shrank.
    return index >= 0 && index < m_customers.size() ? &m_customers[index] : nullptr;
}

QFuture<void> ListaClientesDebSUPAModel::sendAutomatedCollection(int index)
{
    const FINANCEIROListaClienteDebStruct *customer = customerAt(index);
    if (!customer)
        return QtFuture::makeReadyFuture();
    // The phone is copied now because the continuation may run after m_customers has been
    // replaced.
    const QString phone = customer->sTelcobformatado();
    UserMessages &messages = UserMessages::instance();
    messages.showSnackBar(QStringLiteral("Iniciando Envio da Mensagem"), 1800, kSecondary, kPrimaryText);

    const AppState &state = AppState::instance();
    CobrancaCall::Args args;
    args.codempresa = int(state.empresa());
    args.codcli = int(customer->iCodcli());
    args.codfunc = int(state.codusur());
    args.token = currentJwtToken().value_or(QString());
    args.rotaapi = state.ROTAAPI();
    args.numero = phone;
    args.instancia = state.instanciawpp();
    return AutomacaoGroup::cobrancaCall.call(args).then(this, [this, phone](const ApiCallResponse &response) {
        m_collectionResponse = response;
        UserMessages &messages = UserMessages::instance();
        // A missing result field reads as empty text, so only the exact kNotWhatsApp answer takes
        // the first branch, whatever the status code.
        const QString result = CobrancaCall::result(response.jsonBody.value_or(Json())).value_or(QString());
        if (result == kNotWhatsApp) {
            messages.showSnackBar(phone + QStringLiteral(" - Número Não é WhatsApp!"), 2050, kAlternate);
        } else if (!response.succeeded()) {
            // The webhook never took the message: saying it was queued would be false.
            const QString status = response.statusCode < 0 ? QStringLiteral("sem resposta")
                                                            : QString::number(response.statusCode);
            messages.showSnackBar(QStringLiteral("Falha ao enviar a mensagem para a fila (status %1).").arg(status),
                                  2050, kAlternate);
        } else {
            messages.showSnackBar(QStringLiteral("Mensagem enviada para fila!"), 2050, kSecondary);
        }
        // Emitted on every outcome, including the failure branches.
        emit listChanged();
    });
}

void ListaClientesDebSUPAModel::runAutomatedCollection(int index, const QJSValue &done)
{
    completeJs(sendAutomatedCollection(index), this, done);
}

void ListaClientesDebSUPAModel::openTitles(int index) const
{
    const FINANCEIROListaClienteDebStruct *c = customerAt(index);
    if (!c)
        return;
    // The titles page gets the customer's fields and the current date filters. Text fields go
    // through zeroIfEmpty, and the code goes through the Int serializer, falling back to empty
    // text.
    const QVariantMap query{
        {QStringLiteral("codcli"), serializeParam(c->iCodcli(), ParamType::Int).value_or(QString())},
        {QStringLiteral("cliente"), zeroIfEmpty(c->sCliente())},
        {QStringLiteral("cnpjcliente"), zeroIfEmpty(c->sCgcent())},
        {QStringLiteral("telcob"), zeroIfEmpty(c->sTelcob())},
        {QStringLiteral("telcobformatado"), zeroIfEmpty(c->sTelcobformatado())},
        {QStringLiteral("datainicio"), m_filters[StartDateField]},
        {QStringLiteral("datafim"), m_filters[EndDateField]},
    };
    navigate([&](AppRouter &router) { router.pushNamed(QStringLiteral("ListaTitulosDebSUPA"), query); });
}

void ListaClientesDebSUPAModel::openScore(int index) const
{
    const FINANCEIROListaClienteDebStruct *c = customerAt(index);
    if (!c)
        return;
    const QVariantMap query{
        {QStringLiteral("codcli"), serializeParam(c->iCodcli(), ParamType::Int).value_or(QString())},
        {QStringLiteral("cliente"), zeroIfEmpty(c->sCliente())},
    };
    navigate([&](AppRouter &router) { router.pushNamed(QStringLiteral("estabelecimentos"), query); });
}

void ListaClientesDebSUPAModel::goBack() const
{
    navigate([](AppRouter &router) { router.pop(); });
}

} // namespace vexo
