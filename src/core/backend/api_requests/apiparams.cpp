/*
 * Text forms of request parameters. Each plain value becomes text, and query strings are built
 * from those texts with URI-component encoding.
 */
#include "backend/api_requests/apiparams.h"

namespace vexo {

QString paramText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // The replace handler keeps dump from throwing on invalid UTF-8 inside a value.
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QList<QPair<QString, QString>> toStringMap(const ApiParams &params)
{
    QList<QPair<QString, QString>> map;
    map.reserve(params.size());
    for (const ApiParam &param : params) {
        if (const Json *value = std::get_if<Json>(&param.value))
            map.append({param.name, paramText(*value)});
    }
    return map;
}

QString encodeUriComponent(const QString &text)
{
    static const QByteArray kUnreserved = QByteArrayLiteral("-_.!~*'()");
    static const char kHex[] = "0123456789ABCDEF";
    QString encoded;
    const QByteArray utf8 = text.toUtf8();
    encoded.reserve(utf8.size());
    // Works on UTF-8 bytes, so a non-ASCII character becomes several escapes: é is bytes C3 A9,
    // giving "%C3%A9", and a space gives "%20".
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9') || kUnreserved.contains(c);
        if (plain) {
            encoded.append(QLatin1Char(c));
        } else {
            encoded.append(QLatin1Char('%'));
            encoded.append(QLatin1Char(kHex[byte >> 4]));
            encoded.append(QLatin1Char(kHex[byte & 0x0F]));
        }
    }
    return encoded;
}

QString asQueryParams(const ApiParams &params)
{
    QStringList pairs;
    pairs.reserve(params.size());
    // For example, a = "x y" and n = 3 give "a=x%20y&n=3", with no leading question mark; an empty
    // list gives an empty string.
    for (const auto &[name, text] : toStringMap(params))
        pairs.append(encodeUriComponent(name) + QLatin1Char('=') + encodeUriComponent(text));
    return pairs.join(QLatin1Char('&'));
}

} // namespace vexo
