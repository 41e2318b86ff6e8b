/*
 * Decodes Base64 text, optionally behind a data-URL header and broken by white space, into an
 * in-memory file named by the current millisecond time with a ".pdf" suffix. Empty input, input
 * that is only header or white space, and input the strict decoder refuses all return the fixed
 * fallback file.
 */
#include "kit/base64touploadedfile.h"

#include <QDateTime>
#include <QRegularExpression>

namespace vexo {
namespace {

QString timestampedPdfName()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".pdf");
}

} // namespace

QByteArray fallbackPdfBytes()
{
    return QStringLiteral("Conteúdo padrão do PDF").toUtf8();
}

UploadedFile base64ToUploadedFile(const QString &text)
{
    // Built once up front so that every failure path below returns the same value.
    const UploadedFile fallback{timestampedPdfName(), fallbackPdfBytes()};
    if (text.isEmpty())
        return fallback;

    static const QRegularExpression dataUrlHeader(
        QStringLiteral("^data:([a-zA-Z0-9]+/[a-zA-Z0-9-.+]+);base64,"));
    static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
    QString payload = text;
    // The "^" anchor strips a header only at the very start, so "data:application/pdf;base64,QUJD"
    // leaves "QUJD". A header that has spaces before it survives this step, and its ":" , ";" and
    // "," then make decoding fail.
    payload.remove(dataUrlHeader);
    payload.remove(whiteSpace);
    if (payload.isEmpty())
        return fallback;

    // AbortOnBase64DecodingErrors makes an invalid character fail the whole decode instead of
    // being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(
        payload.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // toLatin1 turns characters outside Latin-1 into '?', which the decoder refuses.
    if (!decoded)
        return fallback;
    return UploadedFile{timestampedPdfName(), *decoded};
}

} // namespace vexo
