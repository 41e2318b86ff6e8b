/*
 * Fetches one card's punctuality and purchase figures from the gateway, tagging each request with
 * a generation number so that replies to superseded requests are dropped.
 */
#include "vivorcardmodel.h"

#include "backend/api_requests/apidelphigroup.h"
#include "kit/formats.h"

namespace vexo {

VivorCardModel::VivorCardModel(QString title, QObject *parent)
    : QObject(parent), m_title(std::move(title))
{
}

QString VivorCardModel::valueText(const std::optional<QList<double>> &values)
{
    if (!values || values->isEmpty())
        return QStringLiteral("0");
    return formatNumber(values->first(), FormatType::Decimal, DecimalType::Automatic);
}

void VivorCardModel::load(const QString &codcli, const QString &rotaapi)
{
    const quint64 generation = ++m_generation;
    // changed is emitted only when loading turns on, not for every repeated load.
    if (!m_loading) {
        m_loading = true;
        emit changed();
    }
    APIDelphiGroup::listaClientePontualidadeCall
        .call({.rotaapi = rotaapi, .codcli = codcli})
        .then(this, [this, generation](const ApiCallResponse &response) {
            // Example: loads 1 and 2 are in flight; reply 1 arrives last, finds generation 2 and
            // is ignored.
            if (generation != m_generation)
                return;
            // The body is read whatever the status; an absent body becomes an empty Json.
            const Json body = response.jsonBody.value_or(Json());
            m_pontualidade = valueText(ListaClientePontualidadeCall::percpontualidade(body));
            m_valorCompras = valueText(ListaClientePontualidadeCall::vlrtotaltitulos(body));
            m_loading = false;
            emit changed();
        });
}

} // namespace vexo
