#pragma once
// A PDF document opened from bytes in memory, for AppPdfViewer: the bytes never go through
// a file or a URL. Handing it different bytes opens them anew (the previous document is
// dropped); empty bytes leave it without a document. Opening runs in the PDF library's
// own pace: `status` is Loading until the document is Ready or has failed (Error).

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QSizeF>
#include <QtQmlIntegration>

#include <memory>

class QPdfDocument;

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

    // Null unless Ready.
    QPdfDocument *document() const;

signals:
    void fileBytesChanged();
    void statusChanged();

private:
    void open();
    void setStatus(Status status);
    void followDocumentStatus();

    QByteArray m_bytes;
    Status m_status = Status::Empty;
    std::unique_ptr<QPdfDocument> m_document;
    std::unique_ptr<QBuffer> m_buffer;
};

} // namespace vexo
