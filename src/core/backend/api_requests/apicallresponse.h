#pragma once
// What every remote call hands back: a status (-1 when no answer arrived), the raw answer
// when there was one, and its body decoded as JSON when it is JSON. Never an exception.

#include "kit/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace vexo {

// The answer as received: headers in arrival order, body bytes, and the body decoded with
// the answer's character set (see decodeBodyText).
struct RawHttpResponse
{
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QString text;
};

struct ApiCallResponse
{
    std::optional<Json> jsonBody;
    int statusCode = -1;
    std::optional<RawHttpResponse> raw;

    // The response of a call that failed before any answer arrived.
    static ApiCallResponse failure() { return {}; }

    // Builds a response from an answer: JSON body absent when the text is not JSON.
    static ApiCallResponse fromHttpResponse(int statusCode, RawHttpResponse raw);

    bool succeeded() const { return statusCode >= 200 && statusCode <= 299; }

    // The answer's body text when there is an answer; otherwise the JSON body itself when
    // it is text, else its JSON encoding (so a failed call yields "null").
    QString bodyText() const;
};

// Decodes an answer's body with the character set its Content-Type names. JSON media types
// ("application/json", "...+json") without a charset are UTF-8; anything else without a
// recognised charset is ISO-8859-1.
QString decodeBodyText(const QByteArray &contentType, const QByteArray &body);

} // namespace vexo
