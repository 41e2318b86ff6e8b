#pragma once
// The debtor customers of the company: a filtered list (code, name, due-date range) of at
// most 30 customers, each opening its open titles or its score, and the two actions of the
// screen: asking the backend to refetch its lists from the ERP (sync) and queueing an
// automated WhatsApp collection message for one customer.
//
// The list request sits in a one-entry cache: rebuilds of the screen reuse the answer, and
// only a refresh (a filter change after its quiet time, Enter in a field, a change of the
// backend's lists) clears it and asks again. While a refresh runs the previous list stays.

#include "backend/api_requests/apicallresponse.h"
#include "backend/schema/financeirolistaclientedebstruct.h"
#include "kit/futurerequestmanager.h"
#include "app/pagemodel.h"

#include <QFuture>
#include <QJSValue>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace vexo {

class ListaClientesDebSUPAModel : public PageModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool filtersVisible READ filtersVisible WRITE setFiltersVisible NOTIFY filtersVisibleChanged)
    Q_PROPERTY(bool apiRequestCompleted READ apiRequestCompleted NOTIFY listChanged)
    // False until the first answer: the screen shows its spinner.
    Q_PROPERTY(bool answered READ answered NOTIFY listChanged)
    // One map per card: codcli, title (line 1), titulos, valor, cobrancas.
    Q_PROPERTY(QVariantList customers READ customers NOTIFY listChanged)

    // The four filter fields.
    Q_PROPERTY(QString codeFilter READ codeFilter NOTIFY filtersChanged)
    Q_PROPERTY(QString nameFilter READ nameFilter NOTIFY filtersChanged)
    Q_PROPERTY(QString startDate READ startDate NOTIFY filtersChanged)
    Q_PROPERTY(QString endDate READ endDate NOTIFY filtersChanged)

public:
    enum Field { CodeField, NameField, StartDateField, EndDateField };
    Q_ENUM(Field)

    // Quiet time before a typed change refreshes the list, and its debounce key.
    static int debounceDelayMs(Field field);
    static QString debounceKey(Field field);
    static constexpr int kMaxRecords = 30;
    // The start date the field shows once the screen is up.
    static inline const QString kInitialStartDate = QStringLiteral("01/01/2024");
    // What the request sends when the start date is empty.
    static inline const QString kEmptyStartDate = QStringLiteral("01/01/2021");

    explicit ListaClientesDebSUPAModel(QObject *parent = nullptr);
    ~ListaClientesDebSUPAModel() override;

    bool filtersVisible() const { return m_filtersVisible; }
    void setFiltersVisible(bool visible);
    bool apiRequestCompleted() const { return m_apiRequestCompleted; }
    bool answered() const { return m_answered; }
    QVariantList customers() const { return m_cards; }
    const QList<FINANCEIROListaClienteDebStruct> &customerRecords() const { return m_customers; }

    QString codeFilter() const { return m_filters[CodeField]; }
    QString nameFilter() const { return m_filters[NameField]; }
    QString startDate() const { return m_filters[StartDateField]; }
    QString endDate() const { return m_filters[EndDateField]; }

    // Opening: the first build, then (after the first frame) the change subscription and
    // the default start date.
    Q_INVOKABLE void start();
    // What the screen does once it is drawn: joins the change channel anew and fills in
    // the default start date (which takes effect from the next refresh on).
    Q_INVOKABLE void afterFirstFrame();

    // A rebuild: shows the cached answer, or asks for the list when the cache is empty.
    Q_INVOKABLE void rebuild();
    // The user typed in `field`: the refresh follows once the field has been quiet.
    Q_INVOKABLE void editField(vexo::ListaClientesDebSUPAModel::Field field, const QString &text);
    // Enter in a field: refresh at once.
    Q_INVOKABLE void submit() { refresh(); }

    // Clears the cache and the completion flag, asks again, and completes once the answer
    // is in (or the screen has gone).
    QFuture<void> refresh();
    QFuture<ApiCallResponse> clientestitulos(const std::function<QFuture<ApiCallResponse>()> &requestFn);
    void clearClientestitulosCache() { m_cache.clear(); }
    QFuture<void> waitForApiRequestCompleted();

    // The sync button: the dialog, then (once it is closed) the two refetch requests.
    QFuture<void> sync();
    Q_INVOKABLE void runSync(const QJSValue &done = QJSValue());
    // The robot icon of card `index`.
    QFuture<void> sendAutomatedCollection(int index);
    Q_INVOKABLE void runAutomatedCollection(int index, const QJSValue &done = QJSValue());

    Q_INVOKABLE void openTitles(int index) const;
    Q_INVOKABLE void openScore(int index) const;
    Q_INVOKABLE void goBack() const;

    const std::optional<ApiCallResponse> &lastSyncResponse() const { return m_syncResponse; }
    const std::optional<ApiCallResponse> &lastCollectionResponse() const { return m_collectionResponse; }

signals:
    void filtersVisibleChanged();
    void filtersChanged();
    void listChanged();

private:
    QFuture<ApiCallResponse> requestList();
    void showAnswer(const ApiCallResponse &response);
    void subscribeToChanges();
    const FINANCEIROListaClienteDebStruct *customerAt(int index) const;

    bool m_filtersVisible = true;
    bool m_apiRequestCompleted = false;
    bool m_answered = false;
    QString m_filters[4];
    FutureRequestManager<ApiCallResponse> m_cache;
    // Numbers the list requests, so an answer to a request a later refresh replaced is
    // not shown over the newer one.
    quint64 m_requestSerial = 0;
    QList<FINANCEIROListaClienteDebStruct> m_customers;
    QVariantList m_cards;
    std::optional<ApiCallResponse> m_syncResponse;
    std::optional<ApiCallResponse> m_collectionResponse;
};

} // namespace vexo
