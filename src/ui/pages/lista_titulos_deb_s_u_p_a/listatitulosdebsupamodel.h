#pragma once
// The open titles of one debtor customer as a paged table. From a row the collector sends
// the collection message (built from the company's template and handed to WhatsApp, then
// the automated recording sheet is offered) or opens the manual recording sheet.
//
// Every rebuild asks again for the template and the titles (opening, after a sheet
// closes, after the send action, on an application-state change); the previous table
// stays on screen until the new answer replaces it.

#include "backend/api_requests/apicallresponse.h"
#include "backend/schema/financeirolistatitulodebstruct.h"
#include "kit/appdatatablecontroller.h"
#include "app/pagemodel.h"

#include <QFuture>
#include <QJSValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace vexo {

class ListaTitulosDebSUPAModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT

    // Route parameters; undefined when the route lacks them.
    Q_PROPERTY(QVariant codcli READ codcli WRITE setCodcli NOTIFY routeChanged)
    Q_PROPERTY(QVariant cliente READ cliente WRITE setCliente NOTIFY routeChanged)
    Q_PROPERTY(QVariant cnpjcliente READ cnpjcliente WRITE setCnpjcliente NOTIFY routeChanged)
    Q_PROPERTY(QVariant telcob READ telcob WRITE setTelcob NOTIFY routeChanged)
    Q_PROPERTY(QVariant telcobformatado READ telcobformatado WRITE setTelcobformatado NOTIFY routeChanged)

    // The whole screen waits for the template query, the body for the titles.
    Q_PROPERTY(bool templateAnswered READ templateAnswered NOTIFY templateChanged)
    Q_PROPERTY(bool titlesAnswered READ titlesAnswered NOTIFY titlesChanged)
    // One map per title with the cell texts: duplic, valor, dtvenc, cobrancas.
    Q_PROPERTY(QVariantList titles READ titles NOTIFY titlesChanged)
    Q_PROPERTY(vexo::ui::AppDataTableController *tableController READ tableController CONSTANT)
    Q_PROPERTY(QString mensagem READ mensagem NOTIFY mensagemChanged)

public:
    explicit ListaTitulosDebSUPAModel(QObject *parent = nullptr);

    QVariant codcli() const { return m_codcli ? QVariant(*m_codcli) : QVariant(); }
    QVariant cliente() const { return textVariant(m_cliente); }
    QVariant cnpjcliente() const { return textVariant(m_cnpjcliente); }
    QVariant telcob() const { return textVariant(m_telcob); }
    QVariant telcobformatado() const { return textVariant(m_telcobformatado); }
    void setCodcli(const QVariant &value);
    void setCliente(const QVariant &value) { setText(m_cliente, value); }
    void setCnpjcliente(const QVariant &value) { setText(m_cnpjcliente, value); }
    void setTelcob(const QVariant &value) { setText(m_telcob, value); }
    void setTelcobformatado(const QVariant &value) { setText(m_telcobformatado, value); }

    bool templateAnswered() const { return m_templateAnswered; }
    bool titlesAnswered() const { return m_titlesAnswered; }
    QVariantList titles() const { return m_rows; }
    const QList<FINANCEIROListaTituloDebStruct> &titleRecords() const { return m_titles; }
    // The template text, absent when the company has none (or a null one).
    const std::optional<QString> &templateText() const { return m_template; }
    ui::AppDataTableController *tableController() const { return m_table; }
    QString mensagem() const { return m_mensagem; }

    // Asks again for the template and the titles. Completes when both have answered.
    QFuture<void> rebuild();
    Q_INVOKABLE void runRebuild() { rebuild(); }

    // The WhatsApp icon of title `row`: builds the message, hands it to WhatsApp, then asks
    // the view for the automated recording sheet (automatedRecordRequested).
    QFuture<void> sendMessage(int row);
    Q_INVOKABLE void runSendMessage(int row, const QJSValue &done = QJSValue());
    // The calendar icon of title `row`: asks the view for the manual recording sheet.
    Q_INVOKABLE void openManualRecord(int row);
    // A recording sheet has closed.
    Q_INVOKABLE void sheetClosed() { rebuild(); }

    Q_INVOKABLE void openTemplateEditor() const;
    Q_INVOKABLE void goBack() const;

    // The title amount as the message writes it: the shortest decimal text that reads back
    // to the same number, with at least one decimal (100 -> "100.0", 1234.5 -> "1234.5").
    static QString plainDecimal(double value);
    // The table's cell texts of one title.
    static QVariantMap cellsOf(const FINANCEIROListaTituloDebStruct &title);
    // Builds the rows' cell maps; public for the table benchmark.
    static QVariantList rowsOf(const QList<FINANCEIROListaTituloDebStruct> &titles);

signals:
    void routeChanged();
    void templateChanged();
    void titlesChanged();
    void mensagemChanged();
    // Parameters of the sheet to open (see GravarCobrancaModel / GravarCobrancaAvulsaModel).
    void automatedRecordRequested(const QVariantMap &parameters);
    void manualRecordRequested(const QVariantMap &parameters);

private:
    static QVariant textVariant(const std::optional<QString> &text) { return text ? QVariant(*text) : QVariant(); }
    void setText(std::optional<QString> &field, const QVariant &value);
    QFuture<void> queryTemplate();
    QFuture<void> requestTitles();
    const FINANCEIROListaTituloDebStruct *titleAt(int row) const;

    std::optional<qint64> m_codcli;
    std::optional<QString> m_cliente;
    std::optional<QString> m_cnpjcliente;
    std::optional<QString> m_telcob;
    std::optional<QString> m_telcobformatado;

    bool m_templateAnswered = false;
    bool m_titlesAnswered = false;
    std::optional<QString> m_template;
    // Serials of the latest template query and titles request: older answers are dropped.
    quint64 m_templateSerial = 0;
    quint64 m_titlesSerial = 0;
    QList<FINANCEIROListaTituloDebStruct> m_titles;
    QVariantList m_rows;
    ui::AppDataTableController *m_table;
    QString m_mensagem;
};

} // namespace vexo
