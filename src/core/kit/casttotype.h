#pragma once
// castToType: a JSON value read by getJsonField turned into the C++ type a result getter
// promises, and getList, the one rule every list getter of the call catalogue follows.
//
// A value of the wrong kind is a TypeError exception. It is deliberately not swallowed:
// a server answering a different shape than the getter promises is a contract breach the
// caller must see, not a silent 0. Callers that read untrusted answers catch it.

#include "kit/json.h"
#include "kit/jsonpath.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace vexo {

// A JSON value is not of the kind the caller asked for.
class TypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// Each returns the value as the kind or throws TypeError; `value` is never null here.
std::int64_t jsonToInteger(const Json &value);
double jsonToDouble(const Json &value);
bool jsonToBool(const Json &value);
std::string jsonToStdString(const Json &value);
[[noreturn]] void throwOutOfRange(const Json &value);
} // namespace detail

// `v` as T, or nullopt when it is a JSON null (records treat a null like an absent
// value).
// - integral T: a number equal to its integer part (3 and 3.0 give 3; 3.5 is an error),
//   within T's range;
// - double: any number (3 gives 3.0);
// - bool, std::string, QString: the value must already be of that kind;
// - Json: the value unchanged.
// Anything else throws TypeError.
template<typename T>
std::optional<T> castToType(const Json &v)
{
    if (v.is_null())
        return std::nullopt;
    if constexpr (std::is_same_v<T, Json>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return detail::jsonToBool(v);
    } else if constexpr (std::is_integral_v<T>) {
        const std::int64_t integer = detail::jsonToInteger(v);
        if constexpr (std::is_unsigned_v<T>) {
            if (integer < 0 ||
                (sizeof(T) < sizeof(std::int64_t) &&
                 static_cast<std::uint64_t>(integer) > std::uint64_t(std::numeric_limits<T>::max())))
                detail::throwOutOfRange(v);
        } else if constexpr (sizeof(T) < sizeof(std::int64_t)) {
            if (integer < std::numeric_limits<T>::min() || integer > std::numeric_limits<T>::max())
                detail::throwOutOfRange(v);
        }
        return static_cast<T>(integer);
    } else if constexpr (std::is_same_v<T, double>) {
        return detail::jsonToDouble(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return detail::jsonToStdString(v);
    } else if constexpr (std::is_same_v<T, QString>) {
        return QString::fromStdString(detail::jsonToStdString(v));
    } else {
        static_assert(std::is_same_v<T, Json>, "castToType: unsupported target type");
    }
}

// The same for a value that may be absent (getJsonField's result).
template<typename T>
std::optional<T> castToType(const std::optional<Json> &value)
{
    if (!value)
        return std::nullopt;
    return castToType<T>(*value);
}

// The list getter rule: getJsonField(json, path, true); absent stays absent; otherwise
// the elements that are present (not null), each through castToType<T>.
template<typename T>
std::optional<QList<T>> getList(const Json &json, std::string_view path)
{
    const std::optional<Json> field = getJsonField(json, path, true);
    if (!field)
        return std::nullopt;
    QList<T> result;
    result.reserve(static_cast<qsizetype>(field->size()));
    for (const Json &element : *field) {
        if (std::optional<T> cast = castToType<T>(element))
            result.push_back(std::move(*cast));
    }
    return result;
}

} // namespace vexo
