/*
 * Draws one PDF page by asking the document for a picture at the item's pixel size and painting
 * the reply. Every change to the document, page or size goes through requestRender, which either
 * clears the picture or starts a request under a new id. onPageRendered accepts only the reply to
 * the latest id, so pictures from earlier requests that arrive late are dropped.
 */
#include "pdfpageitem.h"

#include <QPainter>
#include <QQuickWindow>

namespace vexo {

PdfPageItem::PdfPageItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void PdfPageItem::setDocument(PdfBytesDocument *document)
{
    if (m_document == document)
        return;
    // Cutting every connection from the old document stops its status changes and pictures from
    // reaching this item.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (m_document) {
        connect(m_document, &PdfBytesDocument::statusChanged, this, &PdfPageItem::requestRender);
        connect(m_document, &PdfBytesDocument::pageRendered, this, &PdfPageItem::onPageRendered);
    }
    emit documentChanged();
    requestRender();
}

void PdfPageItem::setPage(int page)
{
    if (m_page == page)
        return;
    m_page = page;
    emit pageChanged();
    requestRender();
}

void PdfPageItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        requestRender();
}

void PdfPageItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    requestRender();
}

void PdfPageItem::requestRender()
{
    // Properties set while QML is still building the item render nothing; componentComplete
    // renders once they are all in.
    if (!isComponentComplete())
        return;
    m_waiting = false;
    if (!m_document || m_document->status() != PdfBytesDocument::Status::Ready || width() <= 0 || height() <= 0) {
        m_image = {};
        setRendered(false);
        update();
        return;
    }
    // The request is in device pixels: a 200×300 item in a window with ratio 2 asks for 400×600,
    // and paint scales the picture back into the bounding rect.
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    m_requestId = m_document->requestPage(m_page, (size() * scale).toSize());
    m_waiting = true;
}

void PdfPageItem::onPageRendered(quint64 requestId, const QImage &image)
{
    if (!m_waiting || requestId != m_requestId)
        return;
    m_waiting = false;
    m_image = image;
    setRendered(true);
    update();
}

void PdfPageItem::setRendered(bool rendered)
{
    if (m_rendered == rendered)
        return;
    m_rendered = rendered;
    emit renderedChanged();
}

void PdfPageItem::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), m_image);
}

} // namespace vexo
