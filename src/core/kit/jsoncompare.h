#pragma once
// Value comparison of JSON as JSONPath filters compare: numbers by their value whatever
// their representation (1 == 1.0), objects by their members whatever their order.

#include "kit/json.h"

namespace vexo {

// Deep equality: same kind (all numbers are one kind) and equal content.
bool jsonEqual(const Json &a, const Json &b);

// The order of filters: numbers by value, strings by code points; any other pair of
// values is unordered (false both ways).
bool jsonLess(const Json &a, const Json &b);

} // namespace vexo
