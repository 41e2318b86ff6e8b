#pragma once
// Parser of JSONPath queries (RFC 9535): syntax, the I-JSON integer range of indices and
// slices, and the type rules of filter functions (a function may only stand where its
// declared result type fits, with arguments of the declared parameter types).

#include "kit/jsonpathast.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexo::jsonpath {

struct ParseError
{
    std::string message;
    std::size_t offset = 0; // byte offset in the query text
};

// The query tree of `text` (UTF-8), or nullopt with `error` filled when it is not a valid
// query.
std::optional<Query> parse(std::string_view text, ParseError *error = nullptr);

} // namespace vexo::jsonpath
