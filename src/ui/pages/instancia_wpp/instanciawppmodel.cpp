/*
 * Reads the company's WhatsApp instance row and shows its profile picture, profile name and
 * instance name, each "." when missing, plus an editable API key. start() reads the rows,
 * remembers the instance name in the application state and then calls rebuild(), which queries the
 * single row again and passes it to show(). Application-state changes run runRebuild. The key
 * field is filled once, from the first row shown, so later rebuilds keep the user's edits.
 */
#include "pages/instancia_wpp/instanciawppmodel.h"

#include "app/appstate.h"
#include "backend/supabase/backenderror.h"
#include "backend/supabase/futureutil.h"
#include "kit/jsonpath.h"
#include "shell/navigation.h"

#include <QDebug>

namespace vexo {

namespace {

PostgrestFilter instanceFilter(PostgrestFilter q)
{
    // Every query is narrowed to the current company and this page's integration type.
    return q.eq(QStringLiteral("codempresa"), AppState::instance().empresa())
        .eq(QStringLiteral("tipo_integracao"), InstanciaWppModel::kIntegration);
}

// The text form of a JSON value of the instance settings; absent for a missing or null one.
std::optional<QString> textAt(const std::optional<Json> &settings, const char *path)
{
    if (!settings)
        return std::nullopt;
    const std::optional<Json> value = getJsonField(*settings, path);
    if (!value || value->is_null())
        return std::nullopt;
    // Non-string values keep their JSON text, so the number 5 reads as "5".
    return value->is_string() ? QString::fromStdString(value->get<std::string>())
                              : QString::fromStdString(value->dump());
}

QString dotIfMissing(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral(".");
}

} // namespace

InstanciaWppModel::InstanciaWppModel(QObject *parent)
    : PageModel(parent)
{
    connect(&AppState::instance(), &AppState::changed, this, &InstanciaWppModel::runRebuild);
}

void InstanciaWppModel::setKeyText(const QString &text)
{
    if (m_keyText == text)
        return;
    m_keyText = text;
    emit keyTextChanged();
}

void InstanciaWppModel::setAtivo(bool on)
{
    if (m_ativo == on)
        return;
    m_ativo = on;
    emit ativoChanged();
}

QFuture<void> InstanciaWppModel::start()
{
    auto promise = makeSharedPromise<void>();
    observeFuture(
        InfraestruturaChatbotTable().queryRows(instanceFilter), this,
        [this, promise](const QList<InfraestruturaChatbotRow> &rows) {
            m_rows = rows;
            // No row, or a row without a name, leaves the remembered name as it was.
            if (!rows.isEmpty()) {
                if (const auto name = rows.first().getField<QString>("instance_name"))
                    AppState::instance().setInstanciawpp(*name);
            }
            // The promise resolves only after rebuild() has shown the row.
            rebuild().then(this, [promise] { resolvePromise(promise); });
        },
        [this, promise](std::exception_ptr error) {
            qWarning().noquote() << "WhatsApp instance rows not read:" << describeError(error);
            // A failed read still runs rebuild(), which queries the row on its own.
            rebuild().then(this, [promise] { resolvePromise(promise); });
        });
    return promise->future();
}

QFuture<void> InstanciaWppModel::rebuild()
{
    return InfraestruturaChatbotTable().querySingleRow(instanceFilter).then(
        this, [this](const QList<InfraestruturaChatbotRow> &rows) {
            // An empty result shows as no row: dots everywhere and the key untouched.
            show(rows.isEmpty() ? std::nullopt : std::optional<InfraestruturaChatbotRow>(rows.first()));
        });
}

void InstanciaWppModel::show(const std::optional<InfraestruturaChatbotRow> &row)
{
    std::optional<Json> settings;
    if (row) {
        try {
            settings = row->apiWhatsapp();
        } catch (const std::exception &e) {
            // Unreadable settings leave settings absent, so all three display texts become ".".
            qWarning().noquote() << "WhatsApp instance settings unreadable:" << e.what();
        }
    }
    m_pictureUrl = dotIfMissing(textAt(settings, "$.profilePictureUrl"));
    m_profileName = dotIfMissing(textAt(settings, "$.profileName"));
    m_instanceName = dotIfMissing(textAt(settings, "$.instanceName"));
    // Without a row the key is not marked filled, so a row that appears on a later rebuild still
    // fills it.
    if (!m_keyFilled && row) {
        m_keyFilled = true;
        // A missing key leaves the field empty.
        setKeyText(textAt(settings, "$.apikey").value_or(QString()));
    }
    m_loaded = true;
    emit displayChanged();
}

void InstanciaWppModel::close() const
{
    navigate([](AppRouter &router) { router.pop(); });
}

} // namespace vexo
