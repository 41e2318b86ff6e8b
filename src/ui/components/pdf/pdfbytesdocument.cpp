/*
 * Opens a PDF from in-memory bytes and renders its pages. setFileBytes first drops the renderer,
 * document and buffer, then stores the bytes and opens them through a QBuffer.
 * followDocumentStatus maps the document's status to Ready or Error. requestPage creates the
 * renderer lazily and forwards each finished image as pageRendered with its request id. Status
 * only moves through setStatus, which emits only on a real change.
 */
#include "pdfbytesdocument.h"

#include <QPdfDocument>
#include <QPdfPageRenderer>

namespace vexo {

PdfBytesDocument::PdfBytesDocument(QObject *parent)
    : QObject(parent)
{
}

PdfBytesDocument::~PdfBytesDocument() = default;

void PdfBytesDocument::setFileBytes(const QByteArray &bytes)
{
    // The same bytes are reopened only while Empty, so the same bytes after an Error do not retry.
    if (bytes == m_bytes && m_status != Status::Empty)
        return;
    drop(); // the renderer may be reading the old bytes
    m_bytes = bytes;
    // fileBytesChanged is emitted before open, so statusChanged from the open arrives after it.
    emit fileBytesChanged();
    open();
}

int PdfBytesDocument::pageCount() const
{
    // The document is only asked for its page count while Ready; in every other state the count is
    // 0.
    return m_status == Status::Ready ? m_document->pageCount() : 0;
}

QSizeF PdfBytesDocument::pagePointSize(int page) const
{
    if (m_status != Status::Ready || page < 0 || page >= m_document->pageCount())
        return {};
    return m_document->pagePointSize(page);
}

quint64 PdfBytesDocument::requestPage(int page, QSize pixelSize)
{
    // 0 means "no request", so a caller can tell a refusal from a real request id.
    if (m_status != Status::Ready || page < 0 || page >= m_document->pageCount() || pixelSize.isEmpty())
        return 0;
    // The renderer is created on the first request and bound to the current document; drop
    // discards it, so a new document gets its own renderer.
    if (!m_renderer) {
        m_renderer = std::make_unique<QPdfPageRenderer>();
        m_renderer->setRenderMode(QPdfPageRenderer::RenderMode::MultiThreaded);
        m_renderer->setDocument(m_document.get());
        connect(m_renderer.get(), &QPdfPageRenderer::pageRendered, this,
                [this](int, QSize, const QImage &image, QPdfDocumentRenderOptions, quint64 requestId) {
                    // Only the request id and image are forwarded, so callers must match pictures
                    // by the id requestPage returned.
                    emit pageRendered(requestId, image);
                });
    }
    return m_renderer->requestPage(page, pixelSize);
}

void PdfBytesDocument::drop()
{
    // Stopping the renderer waits for a page it may be drawing; only then can the document
    // and its buffer go.
    m_renderer.reset();
    m_document.reset();
    m_buffer.reset();
}

void PdfBytesDocument::open()
{
    if (m_bytes.isEmpty()) {
        setStatus(Status::Empty);
        return;
    }
    setStatus(Status::Loading);
    // The buffer reads m_bytes in place, which is why setFileBytes drops the document before it
    // replaces the bytes.
    m_buffer = std::make_unique<QBuffer>(&m_bytes);
    m_buffer->open(QIODevice::ReadOnly);
    m_document = std::make_unique<QPdfDocument>();
    connect(m_document.get(), &QPdfDocument::statusChanged, this, &PdfBytesDocument::followDocumentStatus);
    m_document->load(m_buffer.get());
    // The status is also read once right after load, so a status the document reached during load
    // is not missed.
    followDocumentStatus();
}

void PdfBytesDocument::followDocumentStatus()
{
    // Once drop has released the document there is nothing to follow.
    if (!m_document)
        return;
    switch (m_document->status()) {
    case QPdfDocument::Status::Ready:
        // A document that loads but has zero pages is reported as Error.
        setStatus(m_document->pageCount() > 0 ? Status::Ready : Status::Error);
        break;
    case QPdfDocument::Status::Error:
        setStatus(Status::Error);
        break;
    // Any other state, including the document's own loading state, leaves the current status
    // unchanged.
    default:
        break;
    }
}

void PdfBytesDocument::setStatus(Status status)
{
    // Repeating the same status emits nothing, so statusChanged and pageCount notify only on real
    // transitions.
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

} // namespace vexo
