#pragma once
// I-Regexp (RFC 9485), the interoperable regular expressions of JSONPath's match() and
// search(), translated to a QRegularExpression (PCRE2) pattern.
//
// The translation is strict: anything outside I-Regexp (back-references, \d, \w, lookaround,
// ...) is rejected rather than handed to PCRE2 with PCRE2's meaning.
// "." matches any character except line feed and carriage return, and every literal
// character is written escaped. Outside a class, "^" and "$" anchor at the start and the
// end of the text (not of a line): that is how JSONPath implementations commonly read
// them, although I-Regexp's grammar lists them as ordinary characters. A literal one is
// written "\^" or "[$]".

#include <QRegularExpression>

#include <optional>
#include <string_view>

namespace vexo {

enum class IRegexpMode {
    WholeString, // match(): the pattern must match the entire subject
    Substring,   // search(): the pattern may match anywhere in the subject
};

// The PCRE2 pattern for `pattern` (UTF-8), or nullopt when it is not a valid I-Regexp.
std::optional<QString> translateIRegexp(std::string_view pattern, IRegexpMode mode);

// translateIRegexp() compiled; nullopt when invalid for either I-Regexp or PCRE2.
std::optional<QRegularExpression> compileIRegexp(std::string_view pattern, IRegexpMode mode);

} // namespace vexo
