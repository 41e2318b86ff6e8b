/*
 * A recursive-descent parser that turns JSONPath text into a Query and type-checks filter
 * expressions as it goes. Each grammar rule is a method reading m_text at m_pos, and backtracking
 * saves and restores m_pos. An error throws a Failure holding the message and m_pos; many rules
 * first move m_pos back to the start of the offending piece so the offset points at it. parse
 * catches the throw and returns nullopt. Filter operands come from primary and are then checked by
 * requireTest or requireComparable before they enter the tree.
 */
#include "kit/jsonpathparser.h"

#include "kit/iregexp.h"
#include "kit/utf8.h"

#include <charconv>
#include <limits>

namespace vexo::jsonpath {
namespace {

// Thrown as an exception, so an error raised at any depth of the grammar unwinds straight to
// parse.
struct Failure
{
    ParseError error;
};

// Indices and slice bounds must be exact in a double (I-JSON).
constexpr std::int64_t kMaxExactInt = (std::int64_t{1} << 53) - 1;

// ASCII digits only; the grammar's integers and numbers use no other digits.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLowerAlpha(char c) { return c >= 'a' && c <= 'z'; }

class Parser
{
public:
    // Only a view is kept, so the text must outlive the Parser; parse uses it only within the
    // call.
    explicit Parser(std::string_view text) : m_text(text) {}

    Query parseWhole()
    {
        // Only absolute queries are valid at top level; "@" is parsed only inside filters, by
        // primary.
        if (!accept('$'))
            fail("a query starts with \"$\"");
        Query query;
        query.segments = segments();
        if (!atEnd())
            fail("unexpected text after the query");
        return query;
    }

private:
    using ExprPtr = std::shared_ptr<FilterExpr>;

    bool atEnd() const { return m_pos >= m_text.size(); }
    // '\0' at the end; a real NUL is never valid anywhere, so it cannot be confused.
    char peek(std::size_t ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }
    bool accept(char c)
    {
        if (atEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }
    // substr stops at the end of the text, so a word cut short there compares unequal instead of
    // reading past the end.
    bool accept(std::string_view word)
    {
        if (m_text.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }
    void expect(char c, const char *what)
    {
        if (!accept(c))
            fail(std::string("expected ") + what);
    }
    // Blanks are space, tab, line feed and carriage return only.
    void skipBlank()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_pos;
    }
    [[noreturn]] void fail(std::string message) const
    {
        // The offset is the current m_pos, which is why callers reposition m_pos before failing.
        throw Failure{ParseError{std::move(message), m_pos}};
    }

    // *(S segment): blanks are only consumed when a segment follows them.
    std::vector<Segment> segments()
    {
        std::vector<Segment> result;
        for (;;) {
            // Blanks are given back when no segment follows. "$.a " then fails in parseWhole at
            // the blank's offset, and inside a filter the blank is left for the operator parsers,
            // which skip it themselves.
            const std::size_t save = m_pos;
            skipBlank();
            if (peek() != '[' && peek() != '.') {
                m_pos = save;
                return result;
            }
            result.push_back(segment());
        }
    }

    Segment segment()
    {
        // The accepted forms are "[...]", ".name", ".*", "..name", "..*" and "..[...]".
        Segment seg;
        if (accept('[')) {
            seg.selectors = bracketed();
            return seg;
        }
        expect('.', "\".\" or \"[\"");
        // A second dot marks a descendant segment. "..name" and "..*" then fall through to the
        // same code as the child forms.
        if (accept('.')) {
            seg.descendant = true;
            if (accept('[')) {
                seg.selectors = bracketed();
                return seg;
            }
        }
        if (accept('*')) {
            seg.selectors.push_back(WildcardSelector{});
            return seg;
        }
        seg.selectors.push_back(NameSelector{memberNameShorthand()});
        return seg;
    }

    std::string memberNameShorthand()
    {
        // Decodes one code point at a time into a lookahead position and commits it only if the
        // code point belongs to the name. The first character must be a letter, "_" or any
        // non-ASCII code point, and digits may follow, so "a1" is a name and "1a" fails. The name
        // ends at the first other code point or where decoding fails.
        const std::size_t begin = m_pos;
        bool first = true;
        for (;;) {
            std::size_t pos = m_pos;
            char32_t c = 0;
            if (!utf8::decode(m_text, pos, c))
                break;
            const bool nameFirst = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                   c == '_' || c >= 0x80;
            if (!nameFirst && (first || !(c >= '0' && c <= '9')))
                break;
            m_pos = pos;
            first = false;
        }
        if (first)
            fail("expected a member name");
        // The name is the raw UTF-8 text as written; shorthand names have no escapes.
        return std::string(m_text.substr(begin, m_pos - begin));
    }

    // After "[": selectors separated by commas, then "]".
    std::vector<Selector> bracketed()
    {
        // At least one selector is required, and blanks are allowed after "[", around each comma
        // and before "]".
        std::vector<Selector> result;
        skipBlank();
        result.push_back(selector());
        for (;;) {
            skipBlank();
            if (!accept(','))
                break;
            skipBlank();
            result.push_back(selector());
        }
        expect(']', "\"]\"");
        return result;
    }

    Selector selector()
    {
        // Quotes, "*" and "?" are recognised by their first character. Anything else is an
        // optional integer, and a following ":" decides between index and slice: "2" is an index,
        // while "2:", ":" and "::-1" are slices whose missing bounds stay empty.
        const char c = peek();
        if (c == '\'' || c == '"')
            return NameSelector{stringLiteral()};
        if (accept('*'))
            return WildcardSelector{};
        if (accept('?')) {
            skipBlank();
            return FilterSelector{logicalOr()};
        }
        const std::optional<std::int64_t> start = optionalInt();
        const std::size_t afterStart = m_pos;
        skipBlank();
        if (!accept(':')) {
            // With no colon, the blanks after the integer are given back so bracketed sees them
            // before "," or "]".
            m_pos = afterStart;
            if (!start)
                fail("expected a selector");
            return IndexSelector{*start};
        }
        SliceSelector slice;
        slice.start = start;
        skipBlank();
        slice.end = optionalInt();
        skipBlank();
        if (accept(':')) {
            skipBlank();
            slice.step = optionalInt();
        }
        return slice;
    }

    // int = "0" / ["-"] DIGIT1 *DIGIT, within the I-JSON range; nullopt when no integer
    // starts here.
    std::optional<std::int64_t> optionalInt()
    {
        // Only a "-" or a digit commits to an integer. Anything else returns nullopt, which lets a
        // slice bound be left out.
        if (!isDigit(peek()) && peek() != '-')
            return std::nullopt;
        const std::size_t begin = m_pos;
        const bool negative = accept('-');
        if (!isDigit(peek()))
            fail("expected a digit");
        // Rejects "01", "-0" and "-01" but accepts a lone "0".
        if (peek() == '0' && (negative || isDigit(peek(1))))
            fail("integers have no leading zeros and no \"-0\"");
        while (isDigit(peek()))
            ++m_pos;
        std::int64_t value = 0;
        const auto [end, ec] = std::from_chars(m_text.data() + begin, m_text.data() + m_pos, value);
        // from_chars fails when the value overflows int64. The bound also keeps every value within
        // plus or minus (2^53 - 1). On failure the error offset is moved back to the integer's
        // first character.
        if (ec != std::errc() || value > kMaxExactInt || value < -kMaxExactInt) {
            m_pos = begin;
            fail("integer out of range");
        }
        (void)end;
        return value;
    }

    std::string stringLiteral()
    {
        // Called with m_pos on the opening quote, and the closing quote must be the same
        // character. Code points are decoded one at a time, and unescaped control characters below
        // U+0020 are rejected.
        const char quote = m_text[m_pos++];
        std::string out;
        for (;;) {
            char32_t c = 0;
            if (!utf8::decode(m_text, m_pos, c))
                fail("unterminated string");
            if (c == static_cast<char32_t>(quote))
                return out;
            if (c < 0x20)
                fail("control character in a string");
            if (c != '\\') {
                utf8::append(out, c);
                continue;
            }
            // At the end of the text peek returns '\0'. That falls to the default case and fails
            // as an invalid escape, with m_pos moved back onto it.
            const char e = peek();
            ++m_pos;
            switch (e) {
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '/': out += '/'; break;
            case '\\': out += '\\'; break;
            case 'u': utf8::append(out, unicodeEscape()); break;
            default:
                // Only the quote that opened the string may be escaped: \' inside '...' and \"
                // inside "...". The other quote escape fails.
                if (e != quote) {
                    --m_pos;
                    fail("invalid escape");
                }
                out += quote;
            }
        }
    }

    unsigned hex4()
    {
        // Reads exactly four hex digits in either case into a value from 0 to 0xFFFF, failing at
        // the first other character.
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = peek();
            unsigned digit = 0;
            if (isDigit(c))
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                fail("expected four hex digits");
            value = value * 16 + digit;
            ++m_pos;
        }
        return value;
    }

    // After "\u": one scalar value; surrogates only as a high-low pair of escapes.
    char32_t unicodeEscape()
    {
        const unsigned first = hex4();
        if (first >= 0xDC00 && first <= 0xDFFF)
            fail("unpaired low surrogate");
        if (first < 0xD800 || first > 0xDBFF)
            return first;
        if (!accept("\\u"))
            fail("unpaired high surrogate");
        const unsigned second = hex4();
        if (second < 0xDC00 || second > 0xDFFF)
            fail("unpaired high surrogate");
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    // ---- filter expressions -------------------------------------------------------------

    static ExprPtr node(FilterExpr::Kind kind)
    {
        // Nodes are mutable while they are being filled and are stored in the finished tree as
        // shared pointers to const.
        auto expr = std::make_shared<FilterExpr>();
        expr->kind = kind;
        return expr;
    }

    ExprPtr logicalOr()
    {
        // Every "||" operand goes into one flat Or node, so "a || b || c" gives one node with
        // three operands, and a single operand is returned unwrapped. "&&" binds tighter because
        // the operands come from logicalAnd.
        ExprPtr first = logicalAnd();
        ExprPtr result;
        for (;;) {
            const std::size_t save = m_pos;
            skipBlank();
            if (!accept("||")) {
                // Blanks before something other than "||" are given back for the caller, such as
                // "]" or ")" handling.
                m_pos = save;
                return result ? result : first;
            }
            if (!result) {
                result = node(FilterExpr::Kind::Or);
                result->operands.push_back(first);
            }
            skipBlank();
            result->operands.push_back(logicalAnd());
        }
    }

    ExprPtr logicalAnd()
    {
        // Same flat shape as logicalOr, one level down: "a && b || c" becomes Or(And(a, b), c).
        ExprPtr first = basic();
        ExprPtr result;
        for (;;) {
            const std::size_t save = m_pos;
            skipBlank();
            if (!accept("&&")) {
                m_pos = save;
                return result ? result : first;
            }
            if (!result) {
                result = node(FilterExpr::Kind::And);
                result->operands.push_back(first);
            }
            skipBlank();
            result->operands.push_back(basic());
        }
    }

    // A parenthesised expression, a negation, a comparison or a test; what it returns is
    // always a well-typed logical expression.
    ExprPtr basic()
    {
        // "!" applies to a parenthesised expression or to a single test, so "!@.a" negates
        // existence. To negate a comparison, write "!(@.a == 1)", because primary stops before the
        // operator.
        if (accept('!')) {
            skipBlank();
            ExprPtr negated = node(FilterExpr::Kind::Not);
            if (peek() == '(') {
                negated->operands.push_back(parenthesised());
            } else {
                const std::size_t at = m_pos;
                ExprPtr test = primary();
                requireTest(*test, at);
                negated->operands.push_back(test);
            }
            return negated;
        }
        if (peek() == '(')
            return parenthesised();

        // Without an operator the primary must be a test, such as "@.a" or "match(@.b, 'x')". With
        // an operator both sides must be comparable, so "@.a == length(@.b)" passes, but "@.* ==
        // 1" fails because "@.*" is not singular.
        const std::size_t at = m_pos;
        ExprPtr left = primary();
        const std::size_t afterLeft = m_pos;
        skipBlank();
        const std::optional<CompareOp> op = compareOp();
        if (!op) {
            // Blanks are given back when no operator follows, as in segments.
            m_pos = afterLeft;
            requireTest(*left, at);
            return left;
        }
        requireComparable(*left, at);
        skipBlank();
        const std::size_t rightAt = m_pos;
        ExprPtr right = primary();
        requireComparable(*right, rightAt);
        ExprPtr compare = node(FilterExpr::Kind::Compare);
        compare->op = *op;
        compare->operands = {left, right};
        return compare;
    }

    ExprPtr parenthesised()
    {
        expect('(', "\"(\"");
        skipBlank();
        ExprPtr inner = logicalOr();
        skipBlank();
        expect(')', "\")\"");
        return inner;
    }

    std::optional<CompareOp> compareOp()
    {
        // Two-character operators are tried first so that "<=" is not read as "<" followed by "=".
        if (accept("=="))
            return CompareOp::Equal;
        if (accept("!="))
            return CompareOp::NotEqual;
        if (accept("<="))
            return CompareOp::LessEqual;
        if (accept(">="))
            return CompareOp::GreaterEqual;
        if (accept('<'))
            return CompareOp::Less;
        if (accept('>'))
            return CompareOp::Greater;
        return std::nullopt;
    }

    // A literal, a query or a function call, not yet checked for where it stands.
    ExprPtr primary()
    {
        // Strings, numbers, true, false and null become literals. Queries accept any segments
        // here; whether they are singular is checked by the caller.
        const char c = peek();
        if (c == '@' || c == '$') {
            ++m_pos;
            ExprPtr expr = node(FilterExpr::Kind::Query);
            expr->query.relative = c == '@';
            expr->query.segments = segments();
            return expr;
        }
        if (c == '\'' || c == '"') {
            ExprPtr expr = node(FilterExpr::Kind::Literal);
            expr->literal = stringLiteral();
            return expr;
        }
        if (c == '-' || isDigit(c))
            return numberLiteral();
        if (isLowerAlpha(c)) {
            const std::size_t begin = m_pos;
            // A word runs over lowercase letters, digits and "_". It is a function only when "("
            // follows with no blank; otherwise it must be true, false or null.
            while (isLowerAlpha(peek()) || isDigit(peek()) || peek() == '_')
                ++m_pos;
            const std::string_view name = m_text.substr(begin, m_pos - begin);
            if (peek() == '(')
                return functionCall(name, begin);
            ExprPtr expr = node(FilterExpr::Kind::Literal);
            if (name == "true")
                expr->literal = true;
            else if (name == "false")
                expr->literal = false;
            else if (name == "null")
                expr->literal = nullptr;
            else {
                m_pos = begin;
                fail("unknown word in a filter");
            }
            return expr;
        }
        fail("expected a literal, a query or a function");
    }

    // (int / "-0") [ "." 1*DIGIT ] [ ("e" / "E") ["+" / "-"] 1*DIGIT ]
    ExprPtr numberLiteral()
    {
        // A plain integer that fits int64 becomes an integer literal. A fraction, an exponent or
        // an integer that overflows int64 is read as a double.
        const std::size_t begin = m_pos;
        accept('-');
        if (!isDigit(peek()))
            fail("expected a digit");
        // "0" followed by a digit is rejected, but "-0" is accepted here, unlike in indices.
        if (peek() == '0' && isDigit(peek(1)))
            fail("numbers have no leading zeros");
        while (isDigit(peek()))
            ++m_pos;
        bool integral = true;
        if (accept('.')) {
            integral = false;
            if (!isDigit(peek()))
                fail("expected a digit after \".\"");
            while (isDigit(peek()))
                ++m_pos;
        }
        if (peek() == 'e' || peek() == 'E') {
            integral = false;
            ++m_pos;
            if (peek() == '+' || peek() == '-')
                ++m_pos;
            if (!isDigit(peek()))
                fail("expected a digit in the exponent");
            while (isDigit(peek()))
                ++m_pos;
        }
        const char *first = m_text.data() + begin;
        const char *last = m_text.data() + m_pos;
        ExprPtr expr = node(FilterExpr::Kind::Literal);
        if (integral) {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc()) {
                expr->literal = value;
                return expr;
            }
        }
        double value = 0;
        if (std::from_chars(first, last, value).ec != std::errc())
            value = (*first == '-' ? -1 : 1) * std::numeric_limits<double>::infinity();
        expr->literal = value;
        return expr;
    }

    ExprPtr functionCall(std::string_view name, std::size_t at)
    {
        // The name is checked before the arguments, so an unknown name is reported at the name's
        // offset.
        ExprPtr call = node(FilterExpr::Kind::Function);
        if (name == "length")
            call->function = FunctionKind::Length;
        else if (name == "count")
            call->function = FunctionKind::Count;
        else if (name == "match")
            call->function = FunctionKind::Match;
        else if (name == "search")
            call->function = FunctionKind::Search;
        else if (name == "value")
            call->function = FunctionKind::Value;
        else {
            m_pos = at;
            fail("unknown function \"" + std::string(name) + "\"");
        }
        expect('(', "\"(\"");
        skipBlank();
        // Start offsets of the arguments let checkArguments point at the argument at fault.
        std::vector<std::size_t> argumentOffsets;
        // "f()" yields zero arguments, which the arity check then rejects.
        if (!accept(')')) {
            for (;;) {
                argumentOffsets.push_back(m_pos);
                call->operands.push_back(argument());
                skipBlank();
                if (accept(')'))
                    break;
                expect(',', "\",\" or \")\"");
                skipBlank();
            }
        }
        checkArguments(*call, argumentOffsets, at);
        // A literal pattern is compiled once here instead of once per candidate node.
        if (call->function == FunctionKind::Match || call->function == FunctionKind::Search)
            precompilePattern(*call);
        return call;
    }

    // A literal, a query or a call standing alone is passed as that; anything else is a
    // logical expression.
    ExprPtr argument()
    {
        // Tries a lone primary first: if "," or ")" follows, that primary is the argument.
        // Otherwise, as with "@.a == 1", the position is reset and the whole argument is parsed
        // again as a logical expression.
        const std::size_t begin = m_pos;
        const char c = peek();
        if (c == '@' || c == '$' || c == '\'' || c == '"' || c == '-' || isDigit(c) ||
            isLowerAlpha(c)) {
            ExprPtr alone = primary();
            const std::size_t end = m_pos;
            skipBlank();
            if (peek() == ',' || peek() == ')') {
                m_pos = end;
                return alone;
            }
            m_pos = begin;
        }
        ExprPtr logical = logicalOr();
        // Marks the argument as a logical expression even when it is a bare test such as
        // "(@.a)", which has the logical type, not the nodes type of the query inside it.
        if (logical->kind == FilterExpr::Kind::Query || logical->kind == FilterExpr::Kind::Function) {
            // A one-operand And is true exactly when its operand is, so evaluation is unchanged,
            // but checkArguments no longer sees the Query kind.
            ExprPtr wrapper = node(FilterExpr::Kind::And);
            wrapper->operands.push_back(logical);
            return wrapper;
        }
        return logical;
    }

    void checkArguments(const FilterExpr &call, const std::vector<std::size_t> &offsets,
                        std::size_t at)
    {
        // count and value take a nodes argument, which may be any query, singular or not. length,
        // match and search take values checked by requireComparable. match and search take two
        // arguments, and the others take one.
        const bool nodesParameter =
            call.function == FunctionKind::Count || call.function == FunctionKind::Value;
        const std::size_t arity =
            call.function == FunctionKind::Match || call.function == FunctionKind::Search ? 2 : 1;
        if (call.operands.size() != arity) {
            m_pos = at;
            fail("wrong number of function arguments");
        }
        for (std::size_t i = 0; i < arity; ++i) {
            const FilterExpr &arg = *call.operands[i];
            if (nodesParameter) {
                if (arg.kind != FilterExpr::Kind::Query) {
                    m_pos = offsets[i];
                    fail("this argument must be a query");
                }
            } else {
                requireComparable(arg, offsets[i]);
            }
        }
    }

    static void precompilePattern(FilterExpr &call)
    {
        // Only a string literal pattern is compiled here; a pattern given by a query is compiled
        // during evaluation. If the literal is not an I-Regexp, call.regex stays null, which the
        // evaluator treats as no match.
        const FilterExpr &pattern = *call.operands[1];
        if (pattern.kind != FilterExpr::Kind::Literal || !pattern.literal.is_string())
            return;
        const auto mode = call.function == FunctionKind::Match ? IRegexpMode::WholeString
                                                                : IRegexpMode::Substring;
        if (auto regex = compileIRegexp(pattern.literal.get_ref<const std::string &>(), mode)) {
            regex->optimize();
            call.regex = std::make_shared<const QRegularExpression>(std::move(*regex));
        }
    }

    // Where a value is expected: a literal, a singular query or a value-typed function.
    void requireComparable(const FilterExpr &expr, std::size_t at)
    {
        // Through resultOf, count, length and value all count as value-typed functions.
        const bool ok =
            expr.kind == FilterExpr::Kind::Literal ||
            (expr.kind == FilterExpr::Kind::Query && expr.query.isSingular()) ||
            (expr.kind == FilterExpr::Kind::Function &&
             resultOf(expr.function) == FunctionResult::Value);
        if (!ok) {
            m_pos = at;
            fail("expected a literal, a singular query or a value function");
        }
    }

    // Where a truth value is expected: a query (existence) or a logical/nodes function.
    void requireTest(const FilterExpr &expr, std::size_t at)
    {
        // Any query is a test, singular or not. A function must be match or search, because
        // resultOf gives Value for every other kind.
        const bool ok = expr.kind == FilterExpr::Kind::Query ||
                        (expr.kind == FilterExpr::Kind::Function &&
                         resultOf(expr.function) != FunctionResult::Value);
        if (!ok) {
            m_pos = at;
            fail("expected a test or a comparison");
        }
    }

    // Text being parsed; m_pos is a byte offset into it and doubles as the reported error offset.
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace

std::optional<Query> parse(std::string_view text, ParseError *error)
{
    // Every grammar failure arrives here as a Failure. If error is given, it receives the message
    // and the byte offset where the failure was raised.
    try {
        return Parser(text).parseWhole();
    } catch (const Failure &failure) {
        if (error)
            *error = failure.error;
        return std::nullopt;
    }
}

} // namespace vexo::jsonpath
