#pragma once
// Small UTF-8 helpers for the JSONPath and I-Regexp parsers, which work on code points
// while their input stays a UTF-8 std::string_view (no conversion of the whole text).

#include <cstddef>
#include <string>
#include <string_view>

namespace vexo::utf8 {

// Decodes the code point at `pos` and advances `pos` past it. Returns false (leaving `pos`
// unchanged) at the end of the text or on a malformed, overlong or surrogate sequence.
bool decode(std::string_view text, std::size_t &pos, char32_t &codePoint);

// Appends the UTF-8 encoding of `codePoint` (a Unicode scalar value).
void append(std::string &out, char32_t codePoint);

// The number of code points of valid UTF-8 text.
std::size_t length(std::string_view text);

} // namespace vexo::utf8
