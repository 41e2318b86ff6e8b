#include "backend/schema/recordfields.h"

#include "kit/nav/scalartext.h"

#include <QStringList>

#include <cmath>

namespace vexo::record {
namespace {

[[noreturn]] void typeError(const char *key, const char *expected, const Json &value)
{
    throw RecordTypeError(std::string(key) + ": expected " + expected + ", got " + value.dump());
}

const Json *entry(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return nullptr;
    return &*it;
}

} // namespace

std::optional<qint64> readInteger(const Json &map, const char *key)
{
    const Json *value = entry(map, key);
    if (!value)
        return std::nullopt;
    if (value->is_number_integer()) {
        if (value->is_number_unsigned() && value->get<quint64>() > quint64(INT64_MAX))
            typeError(key, "an integer", *value);
        return value->get<qint64>();
    }
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // The bounds keep the conversion defined; 2^63 itself is out of range.
        if (std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return qint64(d);
    }
    typeError(key, "an integer", *value);
}

std::optional<double> readDouble(const Json &map, const char *key)
{
    const Json *value = entry(map, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        typeError(key, "a number", *value);
    return value->get<double>();
}

std::optional<QString> readText(const Json &map, const char *key)
{
    const Json *value = entry(map, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        typeError(key, "a text", *value);
    return QString::fromStdString(value->get_ref<const std::string &>());
}

std::optional<qint64> parseInteger(const Json &map, const char *key)
{
    const auto text = readText(map, key);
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
    if (value.is_number_float())
        return doubleToText(value.get<double>());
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
