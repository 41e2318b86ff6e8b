#pragma once
// Row source and pager of AppDataTable. The page model owns it, so the items, the sort
// mark and the current page survive rebuilds of the screen. The items are opaque
// (records as maps, gadgets or objects); the screen's row delegate turns one into cells.
//
// Paging: the first shown row and the rows per page. The page size starts at 10 when
// the table first sees more than 5 items and at 5 otherwise; the size choices are those
// of 5, 10, 25, 50 and 100 that do not exceed the item count, plus the current size.
// Replacing the items keeps the page; a page that falls past the end moves back to the
// last page that still has items.

#include <QObject>
#include <QSet>
#include <QVariant>
#include <QtQmlIntegration>

namespace vexo::ui {

class AppDataTableController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY itemsChanged)
    Q_PROPERTY(int selectedRowCount READ selectedRowCount CONSTANT)
    Q_PROPERTY(int sortColumnIndex READ sortColumnIndex NOTIFY sortChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY sortChanged)
    Q_PROPERTY(bool initialized READ isInitialized NOTIFY pageChanged)
    Q_PROPERTY(int rowsPerPage READ rowsPerPage WRITE setRowsPerPage NOTIFY pageChanged)
    Q_PROPERTY(int firstRowIndex READ firstRowIndex NOTIFY pageChanged)
    Q_PROPERTY(QVariantList rowsPerPageChoices READ rowsPerPageChoices NOTIFY pageChanged)
    Q_PROPERTY(QVariantList pageItems READ pageItems NOTIFY pageChanged)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY pageChanged)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY pageChanged)
    // "1–10 de 23": the range shown and the total, as the navigator writes it.
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY pageChanged)

public:
    static constexpr int noSortColumn = -1;

    explicit AppDataTableController(QObject *parent = nullptr) : QObject(parent) {}

    const QVariantList &items() const { return m_items; }
    int rowCount() const { return int(m_items.size()); }
    int selectedRowCount() const { return int(m_selectedRows.size()); }
    int sortColumnIndex() const { return m_sortColumnIndex; }
    bool sortAscending() const { return m_sortAscending; }
    bool isInitialized() const { return m_initialized; }
    int rowsPerPage() const { return m_rowsPerPage; }
    int firstRowIndex() const { return m_firstRowIndex; }
    QVariantList rowsPerPageChoices() const;
    QVariantList pageItems() const;
    bool canGoPrevious() const { return m_firstRowIndex > 0; }
    bool canGoNext() const { return m_firstRowIndex + m_rowsPerPage < rowCount(); }
    QString rangeText() const;

    // Called by the table when it is first shown: takes the items and, the first time,
    // picks the starting page size from their number.
    Q_INVOKABLE void init(const QVariantList &items);
    // Replaces the items; the current page is kept.
    Q_INVOKABLE void updateData(const QVariantList &items);
    // Marks a column as sorted; the items are not reordered (that is the screen's task).
    Q_INVOKABLE void updateSort(int columnIndex, bool ascending);
    // The item at `index`, or undefined past the end.
    Q_INVOKABLE QVariant getRow(int index) const;
    Q_INVOKABLE bool isSelected(int index) const { return m_selectedRows.contains(index); }

    void setRowsPerPage(int rows);
    Q_INVOKABLE void nextPage();
    Q_INVOKABLE void previousPage();

    // The least width of a table with these fixed column widths: 49 plus their sum.
    Q_INVOKABLE static qreal columnsWidth(const QVariantList &columnWidths);

    static int initialRowsPerPage(int itemCount) { return itemCount > 5 ? 10 : 5; }

signals:
    void itemsChanged();
    void sortChanged();
    void pageChanged();

private:
    void clampPage();

    QVariantList m_items;
    QSet<int> m_selectedRows;
    int m_sortColumnIndex = noSortColumn;
    bool m_sortAscending = true;
    bool m_initialized = false;
    int m_rowsPerPage = 10;
    int m_firstRowIndex = 0;
};

} // namespace vexo::ui
