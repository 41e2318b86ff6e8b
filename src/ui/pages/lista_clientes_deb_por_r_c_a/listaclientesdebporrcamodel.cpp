/*
 * Drives the debtors-by-representative report screen. Every build fetches the representative list.
 * A pick turns the chosen code into the report's parameter text in AppState, and the report call
 * reads that text back when the user asks for the report. start stores the parameter lookup and,
 * when a choice already exists, rewrites the text from it. A successful answer with a body is
 * decoded from Base64 and handed to the PDF page, while an empty one keeps the caller waiting on
 * an error dialog.
 */
#include "listaclientesdebporrcamodel.h"

#include "app/appstate.h"
#include "app/usermessages.h"
#include "auth/authstate.h"
#include "backend/api_requests/relatorioscall.h"
#include "backend/api_requests/supaselectgroup.h"
#include "kit/base64touploadedfile.h"
#include "shell/jscompletion.h"
#include "shell/navigation.h"

#include <QPromise>

namespace vexo {
namespace {

// Builds the report parameter text from a representative code, for example 42 gives "RCA=42"; pick
// and start both go through it, so the format is the same whichever one writes it.
QString reportText(int codusur)
{
    return QStringLiteral("RCA=") + QString::number(codusur);
}

} // namespace

ListaClientesDebPorRCAModel::ListaClientesDebPorRCAModel(QObject *parent)
    : PageModel(parent)
{
    // Any change of the shared state rebuilds, which asks for the representatives again.
    connect(&AppState::instance(), &AppState::changed, this, &ListaClientesDebPorRCAModel::rebuild);
}

QFuture<void> ListaClientesDebPorRCAModel::start()
{
    // Without a token the key falls back to an empty text and the lookup is still made.
    return SUPASelectGroup::selectRelParametrosCall
        .call({.dadosid = QStringLiteral("4"), .key = currentJwtToken().value_or(QString())})
        .then(this, [this](const ApiCallResponse &response) {
            m_parametrosResponse = response;
            if (response.succeeded() && m_dropDownValue)
                AppState::instance().setParametrosrelatorio(reportText(*m_dropDownValue));
        });
}

void ListaClientesDebPorRCAModel::runStart(const QJSValue &done)
{
    completeJs(start(), this, done);
}

QFuture<void> ListaClientesDebPorRCAModel::loadVendedores()
{
    // Each call takes a new generation, and an answer whose generation is no longer the latest is
    // ignored. For example, if call 1 answers after call 2 has started, call 1's answer is
    // dropped, so an older list never overwrites a newer one.
    const quint64 generation = ++m_vendedoresGeneration;
    return SUPASelectGroup::buscardadosVENDEDORESCall
        .call({.codempresa = int(AppState::instance().empresa()),
               .key = currentJwtToken().value_or(QString())})
        .then(this, [this, generation](const ApiCallResponse &response) {
            if (generation != m_vendedoresGeneration)
                return;
            // A missing body or missing fields read as empty lists, so a failed call leaves the
            // drop-down without entries but still ends the loading state.
            const Json body = response.jsonBody.value_or(Json());
            m_vendedorCodes.clear();
            m_vendedorLabels.clear();
            for (int code : BuscardadosVENDEDORESCall::codusur(body).value_or(QList<int>()))
                m_vendedorCodes.append(code);
            for (const QString &label : BuscardadosVENDEDORESCall::filtro(body).value_or(QStringList()))
                m_vendedorLabels.append(label);
            m_vendedoresLoading = false;
            showDropDown();
            emit vendedoresChanged();
        });
}

void ListaClientesDebPorRCAModel::showDropDown()
{
    // The controller is made only once; later answers refresh the lists but do not replace the
    // controller or its value.
    if (m_dropDownValueController)
        return;
    if (!m_dropDownValue)
        m_dropDownValue = 0;
    m_dropDownValueController = new ui::FormFieldController(*m_dropDownValue, this);
    emit dropDownValueControllerChanged();
}

void ListaClientesDebPorRCAModel::pick(int codusur)
{
    // The report text is updated at once, so a following gerarRelatorio sends this representative.
    m_dropDownValue = codusur;
    AppState::instance().setParametrosrelatorio(reportText(codusur));
}

QFuture<void> ListaClientesDebPorRCAModel::gerarRelatorio()
{
    const AppState &state = AppState::instance();
    // The parameters are read from AppState when the report is asked for, not when the page
    // opened.
    return RelatoriosCall()
        .call({.parametros = state.parametrosrelatorio(), .rotaapi = state.ROTAAPI()})
        .then(this, [this](const ApiCallResponse &response) -> QFuture<void> {
            m_relatorioResponse = response;
            // A failed call ends the returned future at once and shows no message.
            if (!response.succeeded())
                return QtFuture::makeReadyFuture();
            UserMessages::instance().showSnackBar(QStringLiteral("OK"), 2000, QStringLiteral("#39D2C0"),
                                                  QStringLiteral("#101213"));
            const QString body = response.bodyText();
            if (!body.isEmpty()) {
                const UploadedFile pdf = base64ToUploadedFile(body);
                // The file goes along in memory; a report of megabytes would not fit a location.
                navigate([&pdf](AppRouter &router) {
                    router.pushNamed(QStringLiteral("pdfpage"), {{QStringLiteral("nome"), QStringLiteral("REL8050")}},
                                     {{QStringLiteral("pdf"), QVariant::fromValue(pdf)}});
                });
                return QtFuture::makeReadyFuture();
            }
            // The button keeps its spinner until the dialog is closed.
            auto closed = std::make_shared<QPromise<void>>();
            // The promise is shared with the dialog's close callback so it outlives this
            // continuation; finishing it there is what ends the future that unwrap returns.
            closed->start();
            UserMessages::instance().showAlert(
                QStringLiteral("Erro ao gerar relatório!"),
                QStringLiteral("Erro ao gerar relatório, Código: ") + QString::number(response.statusCode),
                this, [closed] { closed->finish(); });
            return closed->future();
        })
        .unwrap();
}

void ListaClientesDebPorRCAModel::runGerarRelatorio(const QJSValue &done)
{
    completeJs(gerarRelatorio(), this, done);
}

void ListaClientesDebPorRCAModel::back()
{
    navigate([](AppRouter &router) { router.pop(); });
}

} // namespace vexo
