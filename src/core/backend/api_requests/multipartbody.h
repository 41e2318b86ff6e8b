#pragma once
// Multipart form bodies: plain parameters become text fields, file parameters one part
// per file with its name and, when the file name's extension has a known media type, that
// type.

#include "backend/api_requests/apicalloptions.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QHttpMultiPart;

namespace vexo {

struct MultipartPart
{
    QString field;
    QByteArray body;
    std::optional<QString> fileName;  // set for file parts
    std::optional<QString> mediaType; // set when the extension maps to "type/subtype"
};

// Text fields first (in parameter order), then one part per file.
QList<MultipartPart> multipartParts(const ApiParams &params);

// The media type for `fileName`'s extension, if it has a known one.
std::optional<QString> mediaTypeForFileName(const QString &fileName);

// A form-data body of `parts`, ready for QNetworkAccessManager (owned by the caller).
QHttpMultiPart *buildMultipart(const QList<MultipartPart> &parts);

} // namespace vexo
