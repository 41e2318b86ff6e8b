/*
 * Holds the table's items, sort mark and paging window. Every bound getter derives from m_items,
 * m_firstRowIndex and m_rowsPerPage, and each mutator emits the signal those bindings listen on.
 * init and updateData both replace the items and pull the page back inside them through clampPage;
 * only the first init picks the page size.
 */
#include "appdatatablecontroller.h"

namespace vexo::ui {

namespace {
constexpr int pageSizes[] = {5, 10, 25, 50, 100};
}

QVariantList AppDataTableController::rowsPerPageChoices() const
{
    QVariantList choices;
    bool currentListed = false;
    for (int size : pageSizes) {
        // With 23 items and 10 per page the choices are 5 and 10, since 25 exceeds the count; a
        // current size outside the list, such as 7, is appended last.
        if (size <= rowCount() || size == m_rowsPerPage) {
            choices.append(size);
            currentListed = currentListed || size == m_rowsPerPage;
        }
    }
    if (!currentListed)
        choices.append(m_rowsPerPage);
    return choices;
}

QVariantList AppDataTableController::pageItems() const
{
    // mid stops at the end, so the last page of 23 rows at 10 per page holds rows 20 to 22.
    return m_items.mid(m_firstRowIndex, m_rowsPerPage);
}

QString AppDataTableController::rangeText() const
{
    if (m_items.isEmpty())
        return QStringLiteral("0–0 de 0");
    const int last = qMin(m_firstRowIndex + m_rowsPerPage, rowCount());
    return QStringLiteral("%1–%2 de %3").arg(m_firstRowIndex + 1).arg(last).arg(rowCount());
}

void AppDataTableController::init(const QVariantList &items)
{
    m_items = items;
    if (!m_initialized) {
        m_initialized = true;
        m_rowsPerPage = initialRowsPerPage(rowCount());
    }
    clampPage();
    emit itemsChanged();
    emit pageChanged();
}

void AppDataTableController::updateData(const QVariantList &items)
{
    m_items = items;
    clampPage();
    emit itemsChanged();
    emit pageChanged();
}

void AppDataTableController::updateSort(int columnIndex, bool ascending)
{
    m_sortColumnIndex = columnIndex;
    m_sortAscending = ascending;
    emit sortChanged();
}

QVariant AppDataTableController::getRow(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    return m_items.at(index);
}

void AppDataTableController::setRowsPerPage(int rows)
{
    if (rows <= 0 || rows == m_rowsPerPage)
        return;
    m_rowsPerPage = rows;
    // Stay on the page that holds the row shown first so far.
    m_firstRowIndex = m_firstRowIndex / rows * rows;
    emit pageChanged();
}

void AppDataTableController::nextPage()
{
    if (!canGoNext())
        return;
    m_firstRowIndex += m_rowsPerPage;
    emit pageChanged();
}

void AppDataTableController::previousPage()
{
    if (!canGoPrevious())
        return;
    m_firstRowIndex = qMax(0, m_firstRowIndex - m_rowsPerPage);
    emit pageChanged();
}

qreal AppDataTableController::columnsWidth(const QVariantList &columnWidths)
{
    // 49 is added once to the sum; negative widths can lower the total, but the result is never
    // below 0.
    qreal total = 49;
    for (const QVariant &w : columnWidths)
        total += w.toReal();
    return qMax<qreal>(0, total);
}

void AppDataTableController::clampPage()
{
    // With the first row at 20, 10 per page and the items cut to 15, (15 − 1) / 10 × 10 gives 10,
    // the last page with items; an empty list gives 0.
    if (m_firstRowIndex >= rowCount() && m_firstRowIndex > 0)
        m_firstRowIndex = qMax(0, (rowCount() - 1) / m_rowsPerPage * m_rowsPerPage);
}

} // namespace vexo::ui
