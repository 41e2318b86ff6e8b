/*
 * Compares JSON values by value rather than by representation. Any two numbers compare numerically
 * across the signed, unsigned and float kinds; arrays compare by position and objects by key,
 * regardless of member order, which matters because Json keeps insertion order. jsonLess orders
 * only number pairs and string pairs and returns false for every other pair.
 */
#include "kit/jsoncompare.h"

#include <cstdint>
#include <limits>

namespace vexo {
namespace {

// Exact comparison of two integers of nlohmann's signed and unsigned kinds. Returns
// -1, 0 or 1.
int compareIntegers(const Json &a, const Json &b)
{
    // Unsigned values above INT64_MAX cannot be read as int64. An unsigned 2^63 against -1 takes
    // this path and compares as greater.
    const bool bigA = a.is_number_unsigned() &&
                      a.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max());
    const bool bigB = b.is_number_unsigned() &&
                      b.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (bigA || bigB) {
        if (bigA && bigB) {
            const auto x = a.get<std::uint64_t>();
            const auto y = b.get<std::uint64_t>();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return bigA ? 1 : -1;
    }
    const auto x = a.get<std::int64_t>();
    const auto y = b.get<std::int64_t>();
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool numbersEqual(const Json &a, const Json &b)
{
    // is_number_integer is true for both signed and unsigned kinds. Two integers compare exactly,
    // so 2^53 and 2^53+1 stay distinct rather than rounding to the same double.
    if (a.is_number_integer() && b.is_number_integer())
        return compareIntegers(a, b) == 0;
    // Mixed or float pairs compare as doubles, so 1 and 1.0 are equal.
    return a.get<double>() == b.get<double>();
}

bool numberLess(const Json &a, const Json &b)
{
    if (a.is_number_integer() && b.is_number_integer())
        return compareIntegers(a, b) < 0;
    return a.get<double>() < b.get<double>();
}

} // namespace

bool jsonEqual(const Json &a, const Json &b)
{
    if (a.is_number() && b.is_number())
        return numbersEqual(a, b);
    // Apart from numbers, values of different types are never equal, so "1" and 1 differ.
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Json::value_t::array: {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!jsonEqual(a[i], b[i]))
                return false;
        }
        return true;
    }
    case Json::value_t::object: {
        if (a.size() != b.size())
            return false;
        // Equal sizes plus every key of `a` found in `b` with an equal value is enough, since
        // object keys are unique.
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !jsonEqual(it.value(), *other))
                return false;
        }
        return true;
    }
    default:
        // Strings, booleans and nulls use nlohmann's own equality.
        return a == b;
    }
}

bool jsonLess(const Json &a, const Json &b)
{
    if (a.is_number() && b.is_number())
        return numberLess(a, b);
    // std::string compares bytes, so UTF-8 strings sort in code point order.
    if (a.is_string() && b.is_string())
        return a.get_ref<const std::string &>() < b.get_ref<const std::string &>();
    return false;
}

} // namespace vexo
