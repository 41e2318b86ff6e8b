#pragma once
// Turns the report server's answer (a PDF as Base64 text, possibly behind a data-URL header
// and broken into lines) into a file in memory. Text that does not decode yields a small
// stand-in file instead of an error, so the PDF page always has something to show and share.

#include "backend/schema/uploadedfile.h"

#include <QString>

namespace vexo {

// The bytes of the stand-in file: the UTF-8 text "Conteúdo padrão do PDF".
QByteArray fallbackPdfBytes();

// The decoded file, named "<milliseconds since the epoch>.pdf"; the stand-in file (same
// kind of name) when `text` is empty, only white space or not valid Base64.
UploadedFile base64ToUploadedFile(const QString &text);

} // namespace vexo
