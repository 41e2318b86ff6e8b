/*
 * Holds the route's customer code and name and drives the two score cards, which are children of
 * the model and reload on every rebuild, including each application-state change.
 */
#include "estabelecimentosmodel.h"

#include "app/appstate.h"
#include "shell/navigation.h"

namespace vexo {

EstabelecimentosModel::EstabelecimentosModel(QObject *parent)
    : PageModel(parent),
      m_empresaCard(new VivorCardModel(QStringLiteral("Empresa"), this)),
      m_mercadoCard(new VivorCardModel(QStringLiteral("Mercado"), this))
{
    connect(&AppState::instance(), &AppState::changed, this, &EstabelecimentosModel::rebuild);
}

void EstabelecimentosModel::setCodcli(const QVariant &codcli)
{
    if (m_codcli == codcli)
        return;
    m_codcli = codcli;
    emit parametersChanged();
}

void EstabelecimentosModel::setCliente(const QVariant &cliente)
{
    if (m_cliente == cliente)
        return;
    m_cliente = cliente;
    emit parametersChanged();
}

QString EstabelecimentosModel::nomeCliente() const
{
    const QString name = m_cliente.isValid() && !m_cliente.isNull() ? m_cliente.toString() : QString();
    return name.isEmpty() ? QStringLiteral(".") : name;
}

// toLongLong turns a numeric code such as 12.0 into 12, so both cards receive the text "12".
void EstabelecimentosModel::rebuild()
{
    // The debtor list always passes a code; an absent one is sent as 0 all the same.
    const QString codcli = QString::number(m_codcli.toLongLong());
    const QString rotaapi = AppState::instance().ROTAAPI();
    m_empresaCard->load(codcli, rotaapi);
    // Both cards get the same code and route, each sending its own request.
    m_mercadoCard->load(codcli, rotaapi);
}

void EstabelecimentosModel::back()
{
    navigate([](AppRouter &router) { router.safePop(); });
}

} // namespace vexo
