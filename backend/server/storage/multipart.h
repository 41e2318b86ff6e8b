#pragma once
// multipart/form-data bodies (RFC 7578), as upload clients send them.

#include <QByteArray>
#include <QList>

#include <optional>

namespace vexo::backend {

struct MultipartPart {
    QByteArray name;         ///< the form field name (may be empty)
    std::optional<QByteArray> filename;
    QByteArray contentType;  ///< empty when the part had none
    QByteArray body;
};

/// Splits `body` using the boundary of `contentType`; nullopt when the body is not
/// well-formed multipart (no boundary, a part without headers, no closing delimiter).
std::optional<QList<MultipartPart>> parseMultipart(const QByteArray &body, const QByteArray &contentType);

} // namespace vexo::backend
