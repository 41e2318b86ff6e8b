#include "pdfbytesdocument.h"

#include <QPdfDocument>

namespace vexo {

PdfBytesDocument::PdfBytesDocument(QObject *parent)
    : QObject(parent)
{
}

PdfBytesDocument::~PdfBytesDocument() = default;

void PdfBytesDocument::setFileBytes(const QByteArray &bytes)
{
    if (bytes == m_bytes && m_status != Status::Empty)
        return;
    m_bytes = bytes;
    emit fileBytesChanged();
    open();
}

int PdfBytesDocument::pageCount() const
{
    return m_status == Status::Ready ? m_document->pageCount() : 0;
}

QSizeF PdfBytesDocument::pagePointSize(int page) const
{
    if (m_status != Status::Ready || page < 0 || page >= m_document->pageCount())
        return {};
    return m_document->pagePointSize(page);
}

QPdfDocument *PdfBytesDocument::document() const
{
    return m_status == Status::Ready ? m_document.get() : nullptr;
}

void PdfBytesDocument::open()
{
    // The old document goes before its buffer: it may still read from it.
    m_document.reset();
    m_buffer.reset();
    if (m_bytes.isEmpty()) {
        setStatus(Status::Empty);
        return;
    }
    setStatus(Status::Loading);
    m_buffer = std::make_unique<QBuffer>(&m_bytes);
    m_buffer->open(QIODevice::ReadOnly);
    m_document = std::make_unique<QPdfDocument>();
    connect(m_document.get(), &QPdfDocument::statusChanged, this, &PdfBytesDocument::followDocumentStatus);
    m_document->load(m_buffer.get());
    followDocumentStatus();
}

void PdfBytesDocument::followDocumentStatus()
{
    if (!m_document)
        return;
    switch (m_document->status()) {
    case QPdfDocument::Status::Ready:
        setStatus(m_document->pageCount() > 0 ? Status::Ready : Status::Error);
        break;
    case QPdfDocument::Status::Error:
        setStatus(Status::Error);
        break;
    default:
        break;
    }
}

void PdfBytesDocument::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
}

} // namespace vexo
