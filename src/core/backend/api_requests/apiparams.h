#pragma once
// Text forms of request parameters: the flat text map that headers, form fields and
// query strings are made of, and the URI-component encoding of query pairs.

#include "backend/api_requests/apicalloptions.h"

#include <QString>

namespace vexo {

// A parameter value's text: a JSON string as its content, anything else as its JSON text
// (so 3 is "3", 1.5 is "1.5", true is "true", null is "null").
QString paramText(const Json &value);

// The plain-value entries with each value replaced by its text form; file parameters are
// left out (only a multipart body carries them).
QList<QPair<QString, QString>> toStringMap(const ApiParams &params);

// Percent-encodes `text` as a URI component: letters, digits and - _ . ! ~ * ' ( ) stay,
// every other character becomes its UTF-8 bytes in %XX form.
QString encodeUriComponent(const QString &text);

// "key=value" pairs of toStringMap, key and value each encoded as a URI component,
// joined by "&".
QString asQueryParams(const ApiParams &params);

} // namespace vexo
