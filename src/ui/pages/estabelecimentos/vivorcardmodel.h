#pragma once
// One "Vivor" score card of the customer page: the customer's punctuality and purchase
// value as the ERP gateway reports them, fetched by the card itself.

#include "kit/json.h"

#include <QList>
#include <QObject>
#include <QtQmlIntegration>

#include <optional>

namespace vexo {

class VivorCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page model")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString pontualidade READ pontualidade NOTIFY changed)
    Q_PROPERTY(QString valorCompras READ valorCompras NOTIFY changed)

public:
    VivorCardModel(QString title, QObject *parent);

    QString title() const { return m_title; }
    bool loading() const { return m_loading; }
    QString pontualidade() const { return m_pontualidade; }
    QString valorCompras() const { return m_valorCompras; }

    // Asks the gateway again; only the answer of the latest request is shown.
    void load(const QString &codcli, const QString &rotaapi);

    // The first value of a getter's list in the decimal form of the user's locale, or "0"
    // when there is none.
    static QString valueText(const std::optional<QList<double>> &values);

signals:
    void changed();

private:
    QString m_title;
    bool m_loading = true;
    QString m_pontualidade = QStringLiteral("0");
    QString m_valorCompras = QStringLiteral("0");
    quint64 m_generation = 0;
};

} // namespace vexo
