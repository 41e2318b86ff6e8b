/*
 * Implements the per-type decoders. Each one maps a missing column or a JSON null to absent, then
 * checks the JSON kind. It then converts the value, returns absent for content it cannot read, or
 * throws RowFieldError through wrongKind.
 */
#include "backend/supabase/supadeserialize.h"

#include <cmath>

namespace vexo {
namespace {

bool isAbsent(const Json *value)
{
    // A missing column (null pointer) and an explicit JSON null are treated alike.
    return value == nullptr || value->is_null();
}

[[noreturn]] void wrongKind(const Json &value, const char *wanted)
{
    // The message pairs the wanted kind with the JSON type name, for example "expected a number,
    // got string".
    throw RowFieldError(std::string("expected ") + wanted + ", got " + value.type_name());
}

std::optional<double> numberIn(const Json &object, const char *key, const char *fallbackKey)
{
    // The short key wins whenever it is present. The long key is tried only when the short one is
    // missing, so {"lat":"x","latitude":1} gives absent.
    auto it = object.find(key);
    if (it == object.end())
        it = object.find(fallbackKey);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

} // namespace

template<>
std::optional<qint64> supaDeserialize<qint64>(const Json *value)
{
    if (isAbsent(value))
        return std::nullopt;
    if (value->is_number_integer())
        return value->get<qint64>();
    // A float value is rounded: 2.5 gives 3, -2.5 gives -3, 2.4 gives 2.
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // NaN, infinities and magnitudes above 9.2e18 are rejected before the cast, which keeps
        // the result inside the qint64 range.
        if (!std::isfinite(number) || std::fabs(number) > 9.2e18)
            throw RowFieldError("number out of integer range");
        return qint64(std::round(number)); // std::round takes halves away from zero
    }
    wrongKind(*value, "a number");
}

template<>
std::optional<double> supaDeserialize<double>(const Json *value)
{
    if (isAbsent(value))
        return std::nullopt;
    if (!value->is_number())
        wrongKind(*value, "a number");
    // Integer JSON values are accepted as well and converted to double.
    return value->get<double>();
}

template<>
std::optional<bool> supaDeserialize<bool>(const Json *value)
{
    if (isAbsent(value))
        return std::nullopt;
    // There is no coercion: 0, 1 or the text "true" throw rather than becoming a boolean.
    if (!value->is_boolean())
        wrongKind(*value, "a boolean");
    return value->get<bool>();
}

template<>
std::optional<QString> supaDeserialize<QString>(const Json *value)
{
    if (isAbsent(value))
        return std::nullopt;
    if (!value->is_string())
        wrongKind(*value, "a text");
    return QString::fromStdString(value->get<std::string>());
}

template<>
std::optional<QDateTime> supaDeserialize<QDateTime>(const Json *value)
{
    if (isAbsent(value))
        return std::nullopt;
    if (!value->is_string())
        wrongKind(*value, "a date-time text");
    // Trimming first makes index 10 the character right after the ten-character date part.
    QString text = QString::fromStdString(value->get<std::string>()).trimmed();
    // The database may separate date and time with a space.
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

template<>
std::optional<PostgresTime> supaDeserialize<PostgresTime>(const Json *value)
{
    if (isAbsent(value))
        return std::nullopt;
    if (!value->is_string())
        wrongKind(*value, "a time text");
    return PostgresTime::tryParse(QString::fromStdString(value->get<std::string>()));
}

template<>
std::optional<LatLng> supaDeserialize<LatLng>(const Json *value)
{
    if (isAbsent(value))
        return std::nullopt;
    // The value is copied, so parsing embedded text leaves the row's own value unchanged.
    Json object = *value;
    if (object.is_string())
        object = Json::parse(object.get<std::string>(), nullptr, false);
    if (!object.is_object())
        return std::nullopt;
    const auto latitude = numberIn(object, "lat", "latitude");
    const auto longitude = numberIn(object, "lng", "longitude");
    if (!latitude || !longitude)
        return std::nullopt;
    return LatLng(*latitude, *longitude);
}

template<>
std::optional<Json> supaDeserialize<Json>(const Json *value)
{
    if (isAbsent(value))
        return std::nullopt;
    // Objects, arrays and scalars come back as they are.
    return *value;
}

} // namespace vexo
