/*
 * Implements the non-template checks behind castToType. Each converter accepts only its JSON kind
 * and otherwise throws TypeError through mismatch. The message names the kind that was wanted, the
 * actual type name and a dump of the value cut to 80 characters.
 */
#include "kit/casttotype.h"

#include <cmath>

namespace vexo::detail {
namespace {

[[noreturn]] void mismatch(const char *wanted, const Json &value)
{
    std::string shown = value.dump();
    // Keeps 77 characters and adds "...", so the shown part is 80 characters at most.
    if (shown.size() > 80)
        shown = shown.substr(0, 77) + "...";
    throw TypeError(std::string("expected ") + wanted + ", got " + value.type_name() + " " + shown);
}

} // namespace

void throwOutOfRange(const Json &value)
{
    mismatch("an integer within range", value);
}

std::int64_t jsonToInteger(const Json &value)
{
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // An unsigned value above INT64_MAX, such as 2^63, cannot be held in int64. It is reported
        // as out of range rather than wrapped to a negative number.
        if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            throwOutOfRange(value);
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    // A float is accepted only when it is finite, whole and within [-2^63, 2^63). 3.0 gives 3,
    // while 3.5, NaN and 1e19 fall through to mismatch.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^63 is exactly representable, so the bounds test is exact.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 &&
            d < 9223372036854775808.0)
            return static_cast<std::int64_t>(d);
    }
    mismatch("an integer", value);
}

double jsonToDouble(const Json &value)
{
    if (!value.is_number())
        mismatch("a number", value);
    // get<double> also converts integer kinds, so 3 gives 3.0.
    return value.get<double>();
}

bool jsonToBool(const Json &value)
{
    if (!value.is_boolean())
        mismatch("a boolean", value);
    return value.get<bool>();
}

std::string jsonToStdString(const Json &value)
{
    if (!value.is_string())
        mismatch("a string", value);
    return value.get<std::string>();
}

} // namespace vexo::detail
