#pragma once
// One page of a PdfBytesDocument, drawn at the item's size. The document renders it off
// the window's thread; `rendered` stays false (the view shows a spinner) until the page's
// picture has arrived. A page scrolled out of a ListView is destroyed and its picture with
// it.

#include "pdfbytesdocument.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQmlIntegration>

namespace vexo {

class PdfPageItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vexo::PdfBytesDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool rendered READ rendered NOTIFY renderedChanged)

public:
    explicit PdfPageItem(QQuickItem *parent = nullptr);

    PdfBytesDocument *document() const { return m_document; }
    void setDocument(PdfBytesDocument *document);
    int page() const { return m_page; }
    void setPage(int page);
    bool rendered() const { return m_rendered; }

    void paint(QPainter *painter) override;

signals:
    void documentChanged();
    void pageChanged();
    void renderedChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void componentComplete() override;

private:
    void requestRender();
    void onPageRendered(quint64 requestId, const QImage &image);
    void setRendered(bool rendered);

    QPointer<PdfBytesDocument> m_document;
    int m_page = 0;
    bool m_rendered = false;
    QImage m_image;
    bool m_waiting = false; // a picture was asked for under m_requestId
    quint64 m_requestId = 0;
};

} // namespace vexo
