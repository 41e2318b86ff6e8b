#pragma once
// The debtors-per-representative report ("rel8050"): the open titles of one sales
// representative's customers, grouped by customer with subtotals and a grand total,
// drawn as an A4 PDF.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace vexo::backend::erp {

struct DebtorTitle {
    int codcli = 0;
    QString cliente;
    QString cgcent;
    QString telcob;
    QString duplicprest;
    QDate dtemissao;
    QDate dtvenc;
    double valor = 0.0;
};

struct DebtorsReportData {
    QString companyName;
    int rca = 0;
    QString rcaName;
    QDate issuedOn;
    /// Ordered by customer, so that each customer's titles are adjacent.
    QList<DebtorTitle> titles;
};

/// Draws the report and returns the PDF file's bytes. Needs a QGuiApplication (fonts).
QByteArray renderDebtorsReportPdf(const DebtorsReportData &data);

} // namespace vexo::backend::erp
