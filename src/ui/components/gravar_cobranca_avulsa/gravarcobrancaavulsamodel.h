#pragma once
// The sheet that records a manual collection of one title: the collector picks the
// collection status, the date of the next contact (only through the date picker) and may
// write a note. "Gravar" is offered only once a date and a status are chosen; it runs the
// same recording chain as the automated sheet, with the chosen status, the note and the
// date as the ERP's return date.

#include "components/gravar_cobranca/collectionsheetmodel.h"
#include "kit/formfieldcontroller.h"

#include <QDate>
#include <QFuture>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace vexo {

class GravarCobrancaAvulsaModel : public CollectionSheetModel
{
    Q_OBJECT
    QML_ELEMENT

    // The status list: spinner until it has answered; codes and labels pairwise.
    Q_PROPERTY(bool statusLoaded READ statusLoaded NOTIFY statusListChanged)
    Q_PROPERTY(QVariantList statusCodes READ statusCodes NOTIFY statusListChanged)
    Q_PROPERTY(QStringList statusLabels READ statusLabels NOTIFY statusListChanged)
    Q_PROPERTY(vexo::ui::FormFieldController *statusController READ statusController CONSTANT)

    // The text shown in the date field: the picked day as d/M/y, empty before a pick.
    Q_PROPERTY(QString dateText READ dateText NOTIFY dateChanged)
    Q_PROPERTY(QDate firstPickableDate READ firstPickableDate CONSTANT)
    Q_PROPERTY(QDate lastPickableDate READ lastPickableDate CONSTANT)
    Q_PROPERTY(QString note MEMBER m_note NOTIFY noteChanged)
    Q_PROPERTY(bool canRecord READ canRecord NOTIFY selectionChanged)

public:
    explicit GravarCobrancaAvulsaModel(QObject *parent = nullptr);

    // The status list request.
    QFuture<void> loadStatuses();
    Q_INVOKABLE void start() { loadStatuses(); }

    bool statusLoaded() const { return m_statusLoaded; }
    QVariantList statusCodes() const;
    QStringList statusLabels() const { return m_statusLabels; }
    ui::FormFieldController *statusController() const { return m_statusController; }

    // The date picker's answer: a valid date is the pick, an invalid one a cancel (which
    // keeps an earlier pick). Either way the field shows the pick afterwards.
    Q_INVOKABLE void datePickerClosed(const QDate &picked);
    QDate firstPickableDate() const { return QDate::currentDate(); }
    QDate lastPickableDate() const { return QDate(2050, 1, 1); }
    QString dateText() const { return m_dateText; }
    std::optional<QDate> datePicked() const { return m_datePicked; }
    std::optional<int> statusSelected() const { return m_statusSelected; }
    bool canRecord() const { return m_datePicked && m_statusSelected; }
    // The return date as the ERP takes it: "yyyy-MM-dd 00:00:00.000".
    static QString returnDateText(const QDate &date);

    // Nothing happens until a date and a status are chosen.
    QFuture<void> record() override;

signals:
    void statusListChanged();
    void dateChanged();
    void noteChanged();
    void selectionChanged();

private:
    void onStatusChosen(const QVariant &value);

    bool m_statusLoaded = false;
    QList<int> m_statusCodes;
    QStringList m_statusLabels;
    ui::FormFieldController *m_statusController;

    std::optional<QDate> m_datePicked;
    std::optional<int> m_statusSelected;
    QString m_dateText;
    QString m_note;
};

} // namespace vexo
