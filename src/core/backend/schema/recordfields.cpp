/*
 * Reads typed values out of a record's JSON map and builds the text form of maps; the header's
 * templates call these once per field.
 */
#include "backend/schema/recordfields.h"

#include "kit/casttotype.h"
#include "kit/nav/scalartext.h"

#include <QStringList>

namespace vexo::record {
namespace {

// A missing key gives absent. A failed cast rethrows TypeError with the key prefixed, so the error
// names the field.
template<class T> std::optional<T> read(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end())
        return std::nullopt;
    try {
        return castToType<T>(*it);
    } catch (const TypeError &e) {
        throw TypeError(std::string(key) + ": " + e.what());
    }
}

} // namespace

std::optional<qint64> readInteger(const Json &map, const char *key)
{
    return read<qint64>(map, key);
}

std::optional<double> readDouble(const Json &map, const char *key)
{
    return read<double>(map, key);
}

std::optional<QString> readText(const Json &map, const char *key)
{
    return read<QString>(map, key);
}

std::optional<qint64> parseInteger(const Json &map, const char *key)
{
    const auto text = readText(map, key);
    // The text is read first, so a non-text value still throws; text that does not parse gives
    // absent.
    return text ? parseIntegerText(*text) : std::nullopt;
}

std::optional<double> parseDouble(const Json &map, const char *key)
{
    const auto text = readText(map, key);
    return text ? parseDoubleText(*text) : std::nullopt;
}

QString valueText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get_ref<const std::string &>());
    // Floats go through doubleToText so they read the same as in the serializable form; integers,
    // booleans and null fall through to dump.
    if (value.is_number_float())
        return doubleToText(value.get<double>());
    // Nested objects recurse into mapText instead of being dumped as JSON text.
    if (value.is_object())
        return mapText(value);
    return QString::fromStdString(value.dump());
}

QString mapText(const Json &map)
{
    QStringList entries;
    for (auto it = map.begin(); it != map.end(); ++it)
        entries << QString::fromStdString(it.key()) + QStringLiteral(": ") + valueText(it.value());
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace vexo::record
