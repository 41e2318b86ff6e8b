/*
 * Loads the company's first message-template row, lets the editor take its text once, and saves
 * edits back either by updating that row or by inserting a new one through a direct REST call.
 * load() records the row id and whether a read failed before any text was taken; save() reads both
 * to choose between refusing, updating and inserting. A completed save emits saved() and pops the
 * screen, while failures only warn.
 */
#include "pages/configmensagem/configmensagemmodel.h"

#include "app/appstate.h"
#include "app/settings.h"
#include "app/usermessages.h"
#include "auth/authstate.h"
#include "backend/api_requests/apicall.h"
#include "backend/supabase/backenderror.h"
#include "backend/supabase/futureutil.h"
#include "backend/supabase/tables.h"
#include "shell/jscompletion.h"
#include "shell/navigation.h"

#include <QDebug>

namespace vexo {

namespace {

void warnSaveFailed()
{
    UserMessages::instance().showSnackBar(QStringLiteral("Não foi possível salvar o modelo de mensagem."),
                                          3000, QStringLiteral("#ff5963"));
}

} // namespace

ConfigmensagemModel::ConfigmensagemModel(QObject *parent)
    : PageModel(parent)
{
    // Every application-state change reloads, so the row id follows the current company.
    connect(&AppState::instance(), &AppState::changed, this, &ConfigmensagemModel::start);
}

void ConfigmensagemModel::setTemplateText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit templateTextChanged();
}

QFuture<void> ConfigmensagemModel::load()
{
    auto promise = makeSharedPromise<void>();
    const qint64 empresa = AppState::instance().empresa();
    observeFuture(
        // The company's own template (n8n false, the one the titles screen sends) comes
        // first, so a company that also keeps an automation template edits the right one.
        ModelomensagemTable().queryRows([empresa](PostgrestFilter q) {
            return q.eq(QStringLiteral("codempresa"), empresa)
                .order(QStringLiteral("n8n"))
                .order(QStringLiteral("id"));
        }),
        this,
        [this, promise](const QList<ModelomensagemRow> &rows) {
            m_loadFailed = false;
            // The id is cleared on each successful read, so a company without rows ends up with
            // none and the next save inserts.
            m_rowId.reset();
            std::optional<QString> text;
            if (!rows.isEmpty()) {
                const ModelomensagemRow &row = rows.first();
                m_rowId = row.getField<qint64>("id");
                text = row.getField<QString>("modelo");
            }
            // Only the first successful read sets the text; later reads keep whatever the user has
            // typed.
            if (!m_textTaken) {
                m_textTaken = true;
                // An empty template shows as "."; a missing one starts the editor empty.
                setTemplateText(text ? (text->isEmpty() ? QStringLiteral(".") : *text) : QString());
            }
            m_loaded = true;
            emit loadedChanged();
            resolvePromise(promise);
        },
        [this, promise](std::exception_ptr error) {
            qWarning().noquote() << "message template not loaded:" << describeError(error);
            // Saving now could add a second row for the company: only an update is allowed.
            m_loadFailed = !m_textTaken;
            m_loaded = true;
            emit loadedChanged();
            resolvePromise(promise);
        });
    return promise->future();
}

QFuture<void> ConfigmensagemModel::save()
{
    // Example: the first read failed, so no text or id exists; saving is refused with a snack bar
    // until a read succeeds.
    if (m_loadFailed && !m_rowId) {
        warnSaveFailed();
        return QtFuture::makeReadyFuture();
    }
    if (!m_rowId)
        return insertRow();
    auto promise = makeSharedPromise<void>();
    const qint64 empresa = AppState::instance().empresa();
    const qint64 id = *m_rowId;
    observeFuture(
        ModelomensagemTable().update(Json{{"modelo", m_text.toStdString()}}, [empresa, id](PostgrestFilter q) {
            return q.eq(QStringLiteral("codempresa"), empresa).eq(QStringLiteral("id"), id);
        }),
        this,
        [this, promise](const QList<ModelomensagemRow> &) {
            leave();
            resolvePromise(promise);
        },
        [promise](std::exception_ptr error) {
            qWarning().noquote() << "message template not saved:" << describeError(error);
            resolvePromise(promise);
        });
    return promise->future();
}

QFuture<void> ConfigmensagemModel::insertRow()
{
    // The table layer offers no insert; the REST insert goes through the call layer.
    const Json row{{"codempresa", AppState::instance().empresa()}, {"modelo", m_text.toStdString()}, {"n8n", false}};
    // Authorises with the user's JWT when there is one, or else with the backend's anonymous key.
    ApiHeaders headers = backendHeaders(currentJwtToken().value_or(AppSettings::current().backendAnonKey));
    headers.append({QStringLiteral("Content-Type"), QStringLiteral("application/json")});
    // return=minimal asks the backend for no row in the reply; only the status is checked.
    headers.append({QStringLiteral("Prefer"), QStringLiteral("return=minimal")});
    const ApiCallOptions options{QStringLiteral("insertModelomensagem"), ApiCallType::POST,
                                 backendRestUrl(QStringLiteral("modelomensagem")), headers, {},
                                 BodyType::JSON, QString::fromStdString(row.dump())};
    return ApiManager::instance().makeApiCall(options).then(this, [this](const ApiCallResponse &response) {
        if (!response.succeeded()) {
            qWarning().noquote() << "message template row not created, status" << response.statusCode;
            warnSaveFailed();
            return;
        }
        leave();
    });
}

void ConfigmensagemModel::leave()
{
    // saved() is emitted before the pop, while the screen still exists.
    emit saved();
    navigate([](AppRouter &router) { router.safePop(); });
}

void ConfigmensagemModel::runSave(const QJSValue &done)
{
    // The callback is handed to completeJs together with save()'s future.
    completeJs(save(), this, done);
}

void ConfigmensagemModel::goBack() const
{
    navigate([](AppRouter &router) { router.pop(); });
}

} // namespace vexo
