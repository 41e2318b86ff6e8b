/*
 * Turns call parameters into multipart/form-data parts and then into a QHttpMultiPart.
 * multipartParts flattens the parameters into text parts followed by file parts, taking each
 * file's media type from its extension. buildMultipart writes the Content-Disposition header and,
 * where a media type was found, the Content-Type header for each part.
 */
#include "backend/api_requests/multipartbody.h"

#include "backend/api_requests/apiparams.h"

#include <QHttpMultiPart>
#include <QMimeDatabase>

namespace vexo {
namespace {

// A name inside a quoted Content-Disposition parameter: quotes and line breaks would end
// the parameter or the header, so they travel percent-encoded as browsers send them.
QString dispositionText(QString text)
{
    return text.replace(QLatin1Char('"'), QLatin1String("%22"))
        .replace(QLatin1Char('\r'), QLatin1String("%0D"))
        .replace(QLatin1Char('\n'), QLatin1String("%0A"));
}

} // namespace

std::optional<QString> mediaTypeForFileName(const QString &fileName)
{
    // Matching goes by extension only, so the file's bytes are never inspected; Qt's default type
    // for an unknown extension counts as no type, and the part then goes without a Content-Type.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return std::nullopt;
    const QStringList halves = type.name().split(QLatin1Char('/'));
    if (halves.size() != 2 || halves.first().isEmpty() || halves.last().isEmpty())
        return std::nullopt;
    return type.name();
}

QList<MultipartPart> multipartParts(const ApiParams &params)
{
    QList<MultipartPart> parts;
    // Text fields come from toStringMap and are sent as UTF-8; file parts follow, one per file,
    // under their parameter's name.
    for (const auto &[name, text] : toStringMap(params))
        parts.append({name, text.toUtf8(), std::nullopt, std::nullopt});
    for (const ApiParam &param : params) {
        for (const UploadedFile &file : param.files())
            parts.append({param.name, file.bytes, file.name, mediaTypeForFileName(file.name)});
    }
    return parts;
}

QHttpMultiPart *buildMultipart(const QList<MultipartPart> &parts)
{
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const MultipartPart &part : parts) {
        QHttpPart httpPart;
        // Both the field and the file name pass through dispositionText, so a name containing a
        // quote cannot end the quoted parameter early.
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(dispositionText(part.field));
        if (part.fileName)
            disposition += QStringLiteral("; filename=\"%1\"").arg(dispositionText(*part.fileName));
        httpPart.setRawHeader("Content-Disposition", disposition.toUtf8());
        if (part.mediaType)
            httpPart.setRawHeader("Content-Type", part.mediaType->toUtf8());
        httpPart.setBody(part.body);
        multipart->append(httpPart);
    }
    return multipart;
}

} // namespace vexo
