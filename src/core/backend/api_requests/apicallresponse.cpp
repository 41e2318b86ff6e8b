/*
 * Turns a received answer into an ApiCallResponse. The Content-Type is split into media type and
 * charset, and these decide how the body bytes become text. That text is then parsed as JSON where
 * it can be, and bodyText later gives callers one text form whatever arrived.
 */
#include "backend/api_requests/apicallresponse.h"

#include <QStringDecoder>

namespace vexo {
namespace {

struct MediaType
{
    QByteArray essence; // "type/subtype", lower case
    QByteArray charset; // empty when none is named
};

MediaType parseMediaType(const QByteArray &contentType)
{
    // For example, `application/JSON; Charset="utf-8"` gives essence application/json and charset
    // utf-8; if charset appears twice, the last one wins.
    const QList<QByteArray> pieces = contentType.split(';');
    MediaType media;
    media.essence = pieces.value(0).trimmed().toLower();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QByteArray param = pieces.at(i).trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        media.charset = value;
    }
    return media;
}

bool isJsonMediaType(const QByteArray &essence)
{
    return essence == "application/json" || essence.endsWith("+json");
}

} // namespace

QString decodeBodyText(const QByteArray &contentType, const QByteArray &body)
{
    const MediaType media = parseMediaType(contentType);
    if (media.charset.isEmpty() && isJsonMediaType(media.essence))
        return QString::fromUtf8(body);
    if (!media.charset.isEmpty()) {
        // A charset name the decoder does not know falls through to ISO-8859-1, even for a JSON
        // media type.
        QStringDecoder decoder(media.charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromLatin1(body);
}

ApiCallResponse ApiCallResponse::fromHttpResponse(int statusCode, RawHttpResponse raw)
{
    ApiCallResponse response;
    response.statusCode = statusCode;
    // Parses the decoded text, converted to UTF-8, without throwing; a parse failure returns a
    // discarded value, which leaves jsonBody empty.
    Json parsed = Json::parse(raw.text.toStdString(), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded())
        response.jsonBody = std::move(parsed);
    response.raw = std::move(raw);
    return response;
}

QString ApiCallResponse::bodyText() const
{
    if (raw)
        return raw->text;
    if (jsonBody && jsonBody->is_string())
        return QString::fromStdString(jsonBody->get<std::string>());
    // The replace handler keeps dump from throwing on invalid UTF-8 inside strings.
    return QString::fromStdString(jsonBody ? jsonBody->dump(-1, ' ', false, Json::error_handler_t::replace)
                                           : Json().dump());
}

} // namespace vexo
