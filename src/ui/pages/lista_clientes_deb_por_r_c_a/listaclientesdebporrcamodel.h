#pragma once
// The debtors report of one sales representative: the user picks the representative
// ("RCA"), the report server answers the report "rel8050" as Base64 text, and the PDF page
// shows it. The report's query text ("RCA=<code>") travels through AppState.
//
// The two filter fields are kept here so they survive rebuilds; they are not sent anywhere.

#include "app/pagemodel.h"
#include "backend/api_requests/apicallresponse.h"
#include "formfieldcontroller.h"

#include <QFuture>
#include <QJSValue>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace vexo {

class ListaClientesDebPorRCAModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString codCliente MEMBER m_codCliente NOTIFY filtersChanged)
    Q_PROPERTY(QString razaoSocial MEMBER m_razaoSocial NOTIFY filtersChanged)
    // True until the representatives have been answered.
    Q_PROPERTY(bool vendedoresLoading READ vendedoresLoading NOTIFY vendedoresChanged)
    Q_PROPERTY(QVariantList vendedorCodes READ vendedorCodes NOTIFY vendedoresChanged)
    Q_PROPERTY(QVariantList vendedorLabels READ vendedorLabels NOTIFY vendedoresChanged)
    // Null until the drop-down is first shown.
    Q_PROPERTY(vexo::ui::FormFieldController *dropDownValueController READ dropDownValueController
                   NOTIFY dropDownValueControllerChanged)

public:
    explicit ListaClientesDebPorRCAModel(QObject *parent = nullptr);

    bool vendedoresLoading() const { return m_vendedoresLoading; }
    QVariantList vendedorCodes() const { return m_vendedorCodes; }
    QVariantList vendedorLabels() const { return m_vendedorLabels; }
    ui::FormFieldController *dropDownValueController() const { return m_dropDownValueController; }

    std::optional<int> dropDownValue() const { return m_dropDownValue; }
    const std::optional<ApiCallResponse> &parametrosResponse() const { return m_parametrosResponse; }
    const std::optional<ApiCallResponse> &relatorioResponse() const { return m_relatorioResponse; }

    // After the first frame: the report-parameter lookup. When it succeeds and a
    // representative is chosen, the report text is set from the choice; without a choice
    // the text keeps its value, so it never names no representative.
    QFuture<void> start();
    Q_INVOKABLE void runStart(const QJSValue &done = QJSValue());

    // Part of every build: asks for the company's representatives again. The drop-down is
    // shown (and its controller made, starting at 0 so the hint shows) with the first answer.
    QFuture<void> loadVendedores();
    Q_INVOKABLE void rebuild() { loadVendedores(); }

    // The user picked a representative.
    Q_INVOKABLE void pick(int codusur);

    // "Gerar Relatório": asks for the report; success shows "OK" and opens the PDF page, or
    // the error dialog when the answer is empty; a failed call shows nothing. An answer that
    // comes after the page has gone is dropped.
    QFuture<void> gerarRelatorio();
    Q_INVOKABLE void runGerarRelatorio(const QJSValue &done = QJSValue());

    Q_INVOKABLE void back();

signals:
    void filtersChanged();
    void vendedoresChanged();
    void dropDownValueControllerChanged();

private:
    void showDropDown();

    QString m_codCliente;
    QString m_razaoSocial;
    bool m_vendedoresLoading = true;
    QVariantList m_vendedorCodes;
    QVariantList m_vendedorLabels;
    std::optional<int> m_dropDownValue;
    ui::FormFieldController *m_dropDownValueController = nullptr;
    std::optional<ApiCallResponse> m_parametrosResponse;
    std::optional<ApiCallResponse> m_relatorioResponse;
    quint64 m_vendedoresGeneration = 0;
};

} // namespace vexo
