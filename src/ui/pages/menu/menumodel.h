#pragma once
// The main menu: greets the user and leads to the collection workflow, the reports and the
// profile. On opening it completes the display name (when still empty) and refreshes the
// name of the company's WhatsApp sending instance, which later screens need.

#include "backend/supabase/tables.h"
#include "app/pagemodel.h"

#include <QFuture>
#include <QJSValue>
#include <QtQmlIntegration>

namespace vexo {

class MenuModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT

    // "Olá, " followed by the display name, as of the last rebuild.
    Q_PROPERTY(QString greeting READ greeting NOTIFY rebuilt)

public:
    // The integration whose instance the menu looks up.
    static constexpr const char *kChatbotIntegration = "dovozadaridi";

    explicit MenuModel(QObject *parent = nullptr);

    QString greeting() const { return m_greeting; }

    // The opening work: the name query (only when the name is empty), then the instance
    // query. A missing row or value stops there, silently. The results are stored in the
    // application state even when the page has gone meanwhile.
    QFuture<void> start();

    Q_INVOKABLE void runStart(const QJSValue &done = QJSValue());
    Q_INVOKABLE void rebuild();
    Q_INVOKABLE void openProfile();
    Q_INVOKABLE void openCollections();
    Q_INVOKABLE void openReports();

    const QList<UsuariosRow> &usuariosRows() const { return m_usuariosRows; }
    const QList<InfraestruturaChatbotRow> &chatbotRowsNew() const { return m_chatbotRowsNew; }
    const QList<InfraestruturaChatbotRow> &chatbotRowsExisting() const { return m_chatbotRowsExisting; }

signals:
    void rebuilt();

private:
    QFuture<void> refreshInstanceName();

    QString m_greeting;
    QList<UsuariosRow> m_usuariosRows;
    QList<InfraestruturaChatbotRow> m_chatbotRowsNew;
    QList<InfraestruturaChatbotRow> m_chatbotRowsExisting;
};

} // namespace vexo
