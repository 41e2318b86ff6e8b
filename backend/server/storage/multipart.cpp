/*
 * Splits a multipart/form-data body into its parts. parseMultipart reads the boundary from the
 * Content-Type through headerParameter. It then walks the body one delimiter at a time, reading
 * each part's header block up to the blank line and its content up to the next
 * CRLF-plus-delimiter. headerParameter also pulls name and filename out of each part's
 * Content-Disposition. Any break in the structure returns nullopt rather than a partial list.
 */
#include "storage/multipart.h"

namespace vexo::backend {

namespace {
// The value of `key` in a header such as `form-data; name="a"; filename="b.png"`.
std::optional<QByteArray> headerParameter(const QByteArray &header, const QByteArray &key)
{
    // The first item whose trimmed, lowercased name equals `key` wins, so `key` must be passed in
    // lowercase, and later duplicates are ignored.
    for (const QByteArray &raw : header.split(';')) {
        const QByteArray item = raw.trimmed();
        const qsizetype eq = item.indexOf('=');
        if (eq < 0 || item.left(eq).trimmed().toLower() != key)
            continue;
        QByteArray value = item.mid(eq + 1).trimmed();
        // Quotes are stripped only when both ends carry one; escaped quotes and backslashes inside
        // are then unescaped, so `"a\"b"` becomes a"b.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2).replace("\\\"", "\"").replace("\\\\", "\\");
        return value;
    }
    return std::nullopt;
}
} // namespace

std::optional<QList<MultipartPart>> parseMultipart(const QByteArray &body, const QByteArray &contentType)
{
    if (!contentType.trimmed().toLower().startsWith("multipart/form-data"))
        return std::nullopt;
    const auto boundary = headerParameter(contentType, "boundary");
    if (!boundary || boundary->isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + *boundary;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return std::nullopt;
    QList<MultipartPart> parts;
    while (true) {
        // pos sits on a delimiter. After it comes either "--", the closing form, or CRLF before
        // another part; anything else is malformed. With boundary xyz, `--xyz--` returns the parts
        // gathered so far.
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return parts; // closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            return std::nullopt;
        pos += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        if (headersEnd < 0)
            return std::nullopt;
        MultipartPart part;
        // Header lines are split on LF only, so each keeps a trailing CR, which trimmed() removes
        // from both name and value.
        for (const QByteArray &line : body.mid(pos, headersEnd - pos).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = headerParameter(value, "name").value_or(QByteArray());
                part.filename = headerParameter(value, "filename");
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        const qsizetype contentStart = headersEnd + 4;
        // The CRLF before the next delimiter belongs to the delimiter, not to the part's content.
        const qsizetype next = body.indexOf("\r\n" + delimiter, contentStart);
        if (next < 0)
            return std::nullopt;
        part.body = body.mid(contentStart, next - contentStart);
        parts.append(part);
        // Skips that CRLF so pos lands on the delimiter, which the loop's first step then steps
        // over.
        pos = next + 2;
    }
}

} // namespace vexo::backend
