/*
 * Loads the collections recorded per user from the gateway and flattens each entry into four
 * display texts for the data table. load runs on every build and whenever the shared state
 * changes, and a generation counter drops answers from superseded loads. The static helpers turn
 * JSON values into cell text and put in placeholders for absent or empty fields.
 */
#include "listacobrancaporusuariomodel.h"

#include "app/appstate.h"
#include "backend/api_requests/apidelphigroup.h"
#include "kit/jsonpath.h"
#include "shell/navigation.h"

#include <QLocale>

namespace vexo {

ListaCobrancaPorUsuarioModel::ListaCobrancaPorUsuarioModel(QObject *parent)
    : PageModel(parent), m_tableController(new ui::AppDataTableController(this))
{
    connect(&AppState::instance(), &AppState::changed, this, &ListaCobrancaPorUsuarioModel::rebuild);
}

QString ListaCobrancaPorUsuarioModel::plainText(const Json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // Unsigned values are read as quint64 so numbers above the qint64 range keep their digits.
    if (value.is_number_integer())
        return value.is_number_unsigned() ? QString::number(value.get<quint64>())
                                          : QString::number(value.get<qint64>());
    if (value.is_number_float()) {
        // The shortest form may drop the point. For example, 3.0 becomes "3" and then ".0" is
        // appended to give "3.0", while 2.5 stays "2.5"; inf and nan get no suffix.
        QString text = QString::number(value.get<double>(), 'f', QLocale::FloatingPointShortest);
        if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1String("inf"))
            && !text.contains(QLatin1String("nan")))
            text += QStringLiteral(".0");
        return text;
    }
    // Booleans, objects and arrays fall through to their JSON text, for example true gives "true".
    return QString::fromStdString(value.dump());
}

QString ListaCobrancaPorUsuarioModel::cellText(const Json &item, const char *path,
                                               const QString &placeholder)
{
    const std::optional<Json> field = getJsonField(item, path);
    const QString text = field ? plainText(*field) : QString();
    // A null field and an absent one both give the placeholder, for example a missing QTDETITULOS
    // shows ".".
    return text.isEmpty() ? placeholder : text;
}

QVariantList ListaCobrancaPorUsuarioModel::rowsFrom(const std::optional<Json> &body)
{
    QVariantList rows;
    const std::optional<Json> items = body ? ListaCobrancaporusuarioCall::datacobranca(*body) : std::nullopt;
    // No body, no list field, or a value that is not an array yields no rows.
    if (!items || !items->is_array())
        return rows;
    const QString zero = QStringLiteral("0");
    for (const Json &item : *items) {
        rows.append(QVariantMap{
            {QStringLiteral("data"), cellText(item, "$.DATA", zero)},
            {QStringLiteral("usuario"), cellText(item, "$.CODNOME", zero)},
            {QStringLiteral("qt"), cellText(item, "$.QTDETITULOS", QStringLiteral("."))},
            {QStringLiteral("valor"), cellText(item, "$.VALOR", zero)},
        });
    }
    return rows;
}

QFuture<void> ListaCobrancaPorUsuarioModel::load()
{
    // Only the latest load's answer is applied; earlier answers that arrive late are ignored.
    const quint64 generation = ++m_generation;
    return APIDelphiGroup::listaCobrancaporusuarioCall
        .call({.rotaapi = AppState::instance().ROTAAPI()})
        .then(this, [this, generation](const ApiCallResponse &response) {
            if (generation != m_generation)
                return;
            // An answer without a JSON body yields an empty table. m_loading stays false after the
            // first answer, so later loads keep the old rows shown until their own answer arrives.
            m_rows = rowsFrom(response.jsonBody);
            m_loading = false;
            emit rowsChanged();
        });
}

void ListaCobrancaPorUsuarioModel::back()
{
    navigate([](AppRouter &router) { router.pop(); });
}

void ListaCobrancaPorUsuarioModel::openConfigMensagem()
{
    navigate([](AppRouter &router) { router.pushNamed(QStringLiteral("configmensagem")); });
}

} // namespace vexo
