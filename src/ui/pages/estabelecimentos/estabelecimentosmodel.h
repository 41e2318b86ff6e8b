#pragma once
// A debtor customer presented as a profile: its name and the two "Vivor" score cards
// ("Empresa" and "Mercado"), each filled by a request of its own on every rebuild. The
// rest of the page is fixed content.

#include "app/pagemodel.h"
#include "vivorcardmodel.h"

#include <QVariant>
#include <QtQmlIntegration>

namespace vexo {

class EstabelecimentosModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT
    // The route's parameters; both may be absent (undefined).
    Q_PROPERTY(QVariant codcli READ codcli WRITE setCodcli NOTIFY parametersChanged)
    Q_PROPERTY(QVariant cliente READ cliente WRITE setCliente NOTIFY parametersChanged)
    // The customer's name, "." when it is absent or empty.
    Q_PROPERTY(QString nomeCliente READ nomeCliente NOTIFY parametersChanged)
    Q_PROPERTY(vexo::VivorCardModel *empresaCard READ empresaCard CONSTANT)
    Q_PROPERTY(vexo::VivorCardModel *mercadoCard READ mercadoCard CONSTANT)

public:
    explicit EstabelecimentosModel(QObject *parent = nullptr);

    QVariant codcli() const { return m_codcli; }
    void setCodcli(const QVariant &codcli);
    QVariant cliente() const { return m_cliente; }
    void setCliente(const QVariant &cliente);
    QString nomeCliente() const;

    VivorCardModel *empresaCard() const { return m_empresaCard; }
    VivorCardModel *mercadoCard() const { return m_mercadoCard; }

    // A build of the page: both cards ask the gateway again.
    Q_INVOKABLE void rebuild();
    Q_INVOKABLE void back();

signals:
    void parametersChanged();

private:
    QVariant m_codcli;
    QVariant m_cliente;
    VivorCardModel *m_empresaCard;
    VivorCardModel *m_mercadoCard;
};

} // namespace vexo
