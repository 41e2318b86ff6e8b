/*
 * Lays out the debtors report page by page into a PDF held in memory. renderDebtorsReportPdf sets
 * up an A4 writer at 72 dpi with no page margins and hands it to ReportPainter. Its draw() walks
 * the titles once, grouping adjacent titles of the same customer under a header and a subtotal
 * line, and ends with a summary. Every drawing step advances the shared cursor m_y and first calls
 * ensureRoom, which starts a new page with a repeated page heading when the next block would pass
 * m_bottom.
 */
#include "erp/debtorsreport.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace vexo::backend::erp {

namespace {

// At 72 dpi one device unit is one typographic point, so the layout reads in points.
constexpr int kDpi = 72;
// The margin is kept on all four sides: content starts at kMargin, and the usable width is the
// page width less two margins.
constexpr qreal kMargin = 36;
constexpr qreal kLine = 14;

struct Column {
    const char *title;
    qreal x;
    qreal width;
    Qt::Alignment align;
};

// x is the offset inside the content area; every header and cell is drawn 20 points further right
// than this value.
const Column kColumns[] = {
    {"Título", 0, 90, Qt::AlignLeft},
    {"Emissão", 95, 70, Qt::AlignLeft},
    {"Vencimento", 170, 70, Qt::AlignLeft},
    {"Dias em atraso", 245, 80, Qt::AlignRight},
    {"Valor (R$)", 335, 100, Qt::AlignRight},
};

class ReportPainter
{
public:
    ReportPainter(QPdfWriter &writer, const DebtorsReportData &data)
        : m_writer(writer), m_data(data), m_locale(QLocale::Portuguese, QLocale::Brazil)
    {
        m_painter.begin(&m_writer);
        m_width = m_writer.width() - 2 * kMargin;
        // Stops two lines short of the bottom margin, so ensureRoom breaks the page before content
        // reaches it.
        m_bottom = m_writer.height() - kMargin - 2 * kLine;
        startPage();
    }

    ~ReportPainter() { m_painter.end(); }

    void draw()
    {
        int customers = 0;
        double total = 0;
        double overdue = 0;
        for (qsizetype i = 0; i < m_data.titles.size(); ++i) {
            const DebtorTitle &title = m_data.titles.at(i);
            // Grouping relies on titles being ordered by customer. A customer whose titles are not
            // adjacent would get two headers and two subtotals, and would be counted twice in
            // customers.
            const bool firstOfCustomer = i == 0 || m_data.titles.at(i - 1).codcli != title.codcli;
            if (firstOfCustomer) {
                ++customers;
                m_customerTotal = 0;
                customerHeader(title);
            }
            titleRow(title);
            m_customerTotal += title.valor;
            total += title.valor;
            // Overdue means due strictly before the issue date; a title due on the issue day
            // counts only toward the total.
            if (title.dtvenc < m_data.issuedOn)
                overdue += title.valor;
            const bool lastOfCustomer = i + 1 == m_data.titles.size() || m_data.titles.at(i + 1).codcli != title.codcli;
            if (lastOfCustomer)
                customerFooter();
        }
        summary(customers, total, overdue);
    }

private:
    QString money(double value) const { return m_locale.toString(value, 'f', 2); }
    QString date(const QDate &value) const { return value.toString(QStringLiteral("dd/MM/yyyy")); }

    void setFont(qreal size, bool bold)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(size);
        font.setBold(bold);
        m_painter.setFont(font);
    }

    void text(qreal x, qreal width, const QString &value, Qt::Alignment align = Qt::AlignLeft)
    {
        m_painter.drawText(QRectF(kMargin + x, m_y, width, kLine), int(align | Qt::AlignVCenter), value);
    }

    void rule(qreal thickness = 0.5)
    {
        m_painter.setPen(QPen(Qt::black, thickness));
        m_painter.drawLine(QPointF(kMargin, m_y), QPointF(kMargin + m_width, m_y));
    }

    void ensureRoom(qreal height)
    {
        if (m_y + height <= m_bottom)
            return;
        m_writer.newPage();
        startPage();
    }

    void startPage()
    {
        ++m_page;
        m_y = kMargin;
        setFont(14, true);
        text(0, m_width, QStringLiteral("REL8050 - Clientes devedores por RCA"));
        m_y += kLine + 6;
        setFont(9, false);
        text(0, m_width, m_data.companyName);
        text(0, m_width, QStringLiteral("Emitido em %1").arg(date(m_data.issuedOn)), Qt::AlignRight);
        m_y += kLine;
        text(0, m_width, QStringLiteral("RCA: %1 - %2").arg(m_data.rca).arg(m_data.rcaName));
        text(0, m_width, QStringLiteral("Página %1").arg(m_page), Qt::AlignRight);
        m_y += kLine + 4;
        rule(1);
        m_y += 4;
        setFont(8, true);
        for (const Column &column : kColumns)
            text(column.x + 20, column.width, QString::fromUtf8(column.title), column.align);
        m_y += kLine;
        rule();
        m_y += 4;
    }

    void customerHeader(const DebtorTitle &title)
    {
        // Three lines are reserved, for the two header lines and at least one title row, so a
        // header never ends a page alone.
        ensureRoom(3 * kLine);
        setFont(9, true);
        text(0, m_width, QStringLiteral("%1 - %2").arg(title.codcli).arg(title.cliente));
        m_y += kLine;
        setFont(8, false);
        text(0, m_width, QStringLiteral("CNPJ/CPF: %1    Telefone: %2")
                             .arg(title.cgcent, title.telcob.isEmpty() ? QStringLiteral("-") : title.telcob));
        m_y += kLine;
    }

    void titleRow(const DebtorTitle &title)
    {
        ensureRoom(kLine);
        setFont(8, false);
        // Days late are never negative: a title due 01/03 on a report issued 11/03 shows 10, and a
        // title due on or after the issue date shows a dash.
        const qint64 late = std::max<qint64>(0, title.dtvenc.daysTo(m_data.issuedOn));
        const QString cells[] = {title.duplicprest, date(title.dtemissao), date(title.dtvenc),
                                 late > 0 ? QString::number(late) : QStringLiteral("-"), money(title.valor)};
        for (std::size_t i = 0; i < std::size(kColumns); ++i)
            text(kColumns[i].x + 20, kColumns[i].width, cells[i], kColumns[i].align);
        m_y += kLine;
    }

    void customerFooter()
    {
        ensureRoom(kLine + 6);
        setFont(8, true);
        const Column &value = kColumns[std::size(kColumns) - 1];
        // The label box runs from 100 points left of the value column to exactly where the value
        // cell starts (x + 20), so the label ends right next to the subtotal.
        text(value.x - 100, 120, QStringLiteral("Total do cliente"), Qt::AlignRight);
        text(value.x + 20, value.width, money(m_customerTotal), Qt::AlignRight);
        m_y += kLine + 6;
    }

    void summary(int customers, double total, double overdue)
    {
        ensureRoom(5 * kLine);
        rule(1);
        m_y += 6;
        setFont(9, true);
        // With no titles, no customer is counted, so the summary prints only a notice line instead
        // of counts and totals.
        if (customers == 0) {
            text(0, m_width, QStringLiteral("Nenhum título em aberto para este RCA."));
            m_y += kLine;
            return;
        }
        text(0, m_width, QStringLiteral("Clientes: %1    Títulos: %2").arg(customers).arg(m_data.titles.size()));
        m_y += kLine;
        text(0, m_width, QStringLiteral("Total vencido: R$ %1").arg(money(overdue)));
        m_y += kLine;
        text(0, m_width, QStringLiteral("Total em aberto: R$ %1").arg(money(total)));
        m_y += kLine;
    }

    QPdfWriter &m_writer;
    const DebtorsReportData &m_data;
    QLocale m_locale;
    QPainter m_painter;
    qreal m_width = 0;
    qreal m_bottom = 0;
    qreal m_y = 0;
    int m_page = 0;
    double m_customerTotal = 0;
};

} // namespace

QByteArray renderDebtorsReportPdf(const DebtorsReportData &data)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QStringLiteral("REL8050 - RCA %1").arg(data.rca));
        writer.setCreator(QStringLiteral("vexo-backend"));
        // The temporary painter ends its QPainter at the end of this statement, and the writer
        // goes out of scope at the closing brace, so bytes holds the finished file when it is
        // returned.
        ReportPainter(writer, data).draw();
    }
    return bytes;
}

} // namespace vexo::backend::erp
