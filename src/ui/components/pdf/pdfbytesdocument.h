#pragma once
// A PDF document opened from bytes in memory, for AppPdfViewer: the bytes never go through
// a file or a URL. Handing it different bytes opens them anew (the previous document is
// dropped); empty bytes leave it without a document. Opening runs in the PDF library's
// own pace: `status` is Loading until the document is Ready or has failed (Error).
//
// Pages are rendered here, on one worker thread of the PDF library, so a long report never
// blocks the window. The document owns that renderer and stops it before it drops the
// document it renders from: a page item never renders from a document that is gone.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QtQmlIntegration>

#include <memory>

class QPdfDocument;
class QPdfPageRenderer;

namespace vexo {

class PdfBytesDocument : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray fileBytes READ fileBytes WRITE setFileBytes NOTIFY fileBytesChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY statusChanged)

public:
    enum class Status { Empty, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit PdfBytesDocument(QObject *parent = nullptr);
    ~PdfBytesDocument() override;

    QByteArray fileBytes() const { return m_bytes; }
    void setFileBytes(const QByteArray &bytes);
    Status status() const { return m_status; }
    int pageCount() const;

    // The size of `page` in points (1/72 inch); empty for a page that does not exist.
    Q_INVOKABLE QSizeF pagePointSize(int page) const;

    // Asks for `page` drawn at `pixelSize`; the picture comes with pageRendered under the
    // returned id. 0 (and no picture) unless Ready.
    quint64 requestPage(int page, QSize pixelSize);

signals:
    void fileBytesChanged();
    void statusChanged();
    void pageRendered(quint64 requestId, const QImage &image);

private:
    void drop();
    void open();
    void setStatus(Status status);
    void followDocumentStatus();

    QByteArray m_bytes;
    Status m_status = Status::Empty;
    // Declared in the order they may go: the renderer first, then the document, then the
    // bytes' buffer the document reads from.
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfDocument> m_document;
    std::unique_ptr<QPdfPageRenderer> m_renderer;
};

} // namespace vexo
