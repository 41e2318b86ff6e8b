/*
 * Translates an I-Regexp pattern given as UTF-8 into a PCRE2 pattern for QRegularExpression.
 * IRegexpTranslator reads the pattern once by recursive descent: regexp splits on "|", branch
 * reads atom and quantifier pairs, and atom handles groups, classes, escapes and literals. Output
 * is appended to m_out as each rule succeeds, and the first rule that fails makes the whole result
 * nullopt. translateIRegexp anchors the body for whole-string matching, and compileIRegexp
 * compiles it with Unicode properties enabled.
 */
#include "kit/iregexp.h"

#include "kit/utf8.h"

#include <string>

namespace vexo {
namespace {

// Recursive-descent translator over the I-Regexp grammar; any deviation makes the whole
// pattern invalid.
class IRegexpTranslator
{
public:
    explicit IRegexpTranslator(std::string_view pattern) : m_pattern(pattern) {}

    std::optional<QString> translate()
    {
        // Both the grammar and full consumption are required. In "a)b" the ")" ends the branch and
        // regexp returns true, so only the position check rejects it.
        if (!regexp() || m_pos != m_pattern.size())
            return std::nullopt;
        return m_out;
    }

private:
    // Lies outside the Unicode range, so it never equals a decoded code point. It stands for both
    // the end of input and malformed UTF-8.
    static constexpr char32_t kEnd = 0xFFFFFFFF;

    char32_t peek() const
    {
        std::size_t pos = m_pos;
        char32_t c = 0;
        // Decodes from a copy of the position, so peeking never advances.
        return utf8::decode(m_pattern, pos, c) ? c : kEnd;
    }

    // Consumes one code point; kEnd (and no progress) at the end or on malformed UTF-8.
    char32_t next()
    {
        char32_t c = 0;
        return utf8::decode(m_pattern, m_pos, c) ? c : kEnd;
    }

    bool accept(char32_t c)
    {
        if (peek() != c)
            return false;
        next();
        return true;
    }

    // Alphanumerics are written as they are; everything else as \x{...}, which PCRE2
    // always reads as that one literal character, inside or outside a class.
    void emitLiteral(char32_t c)
    {
        // For example, a space becomes "\x{20}" and "é" becomes "\x{e9}", so no character can be
        // taken as PCRE2 syntax.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            m_out += QChar(static_cast<char16_t>(c));
        else
            m_out += QStringLiteral("\\x{%1}").arg(static_cast<uint>(c), 0, 16);
    }

    bool regexp()
    {
        if (!branch())
            return false;
        // Each alternative keeps its own "|". An empty alternative is allowed, so "a|" gives "a|".
        while (accept('|')) {
            m_out += QLatin1Char('|');
            if (!branch())
                return false;
        }
        return true;
    }

    bool branch()
    {
        for (;;) {
            const char32_t c = peek();
            // End of input, "|" and ")" close the branch and are left for regexp or the enclosing
            // group to consume. An empty branch succeeds with no output.
            if (c == kEnd || c == '|' || c == ')')
                return true;
            // Each atom takes at most one quantifier. In "a**" the second "*" reaches atom and
            // fails.
            if (!atom() || !quantifier())
                return false;
        }
    }

    bool quantifier()
    {
        const char32_t c = peek();
        if (c == '*' || c == '+' || c == '?') {
            next();
            m_out += QChar(static_cast<char16_t>(c));
            return true;
        }
        if (c != '{')
            return true;
        next();
        // A lower bound is required: "{,3}" fails. "{2,}" emits "{2,}" with an empty upper bound,
        // and "{2,5}" emits "{2,5}".
        const QString low = digits();
        if (low.isEmpty())
            return false;
        m_out += QLatin1Char('{') + low;
        if (accept(',')) {
            m_out += QLatin1Char(',') + digits();
        }
        if (!accept('}'))
            return false;
        m_out += QLatin1Char('}');
        return true;
    }

    QString digits()
    {
        QString result;
        while (peek() >= '0' && peek() <= '9')
            result += QChar(static_cast<char16_t>(next()));
        return result;
    }

    bool atom()
    {
        const char32_t c = peek();
        switch (c) {
        case '(':
            next();
            // Groups become non-capturing, so the translation adds no capture numbers to the
            // result.
            m_out += QStringLiteral("(?:");
            if (!regexp() || !accept(')'))
                return false;
            m_out += QLatin1Char(')');
            return true;
        case '.':
            next();
            // Written as an explicit class, so PCRE2's own dot settings (newline convention,
            // dotall) cannot change what "." matches.
            m_out += QStringLiteral("[^\\n\\r]");
            return true;
        case '[':
            return classExpression();
        case '^':
            next();
            m_out += QLatin1Char('^');
            return true;
        case '$':
            next();
            // "\z" rather than "$", because PCRE2's "$" also matches before a final newline, while
            // "\z" matches only at the very end.
            m_out += QStringLiteral("\\z");
            return true;
        case '\\':
            return escape();
        case ')':
        case '*':
        case '+':
        case '?':
        case ']':
        case '{':
        case '|':
        case '}':
        // Characters that cannot start an atom fail here, such as a leading "*", a lone "]" or
        // "{", or the end of input after a quantifier.
        case kEnd:
            return false;
        default:
            next();
            emitLiteral(c);
            return true;
        }
    }

    static bool isSingleCharEscape(char32_t c)
    {
        return (c >= '(' && c <= '+') || c == '-' || c == '.' || c == '?' ||
               (c >= '[' && c <= '^') || c == 'n' || c == 'r' || c == 't' ||
               (c >= '{' && c <= '}');
    }

    // After a backslash: a single-character escape or \p{..} / \P{..}.
    bool escape()
    {
        next(); // the backslash
        // A trailing backslash makes next() return kEnd, which matches no case, so escape fails.
        const char32_t c = next();
        if (c == 'n' || c == 'r' || c == 't') {
            // \n, \r and \t become the control characters themselves, emitted as \x{a}, \x{d} and
            // \x{9}.
            emitLiteral(c == 'n' ? U'\n' : c == 'r' ? U'\r' : U'\t');
            return true;
        }
        if (isSingleCharEscape(c)) {
            emitLiteral(c);
            return true;
        }
        if (c == 'p' || c == 'P')
            return category(c == 'P');
        return false;
    }

    bool category(bool complement)
    {
        if (!accept('{'))
            return false;
        const char32_t major = next();
        std::u32string_view minors;
        switch (major) {
        case 'L': minors = U"lmotu"; break;
        case 'M': minors = U"cen"; break;
        case 'N': minors = U"dlo"; break;
        case 'P': minors = U"cdefios"; break;
        case 'Z': minors = U"lps"; break;
        case 'S': minors = U"ckmo"; break;
        case 'C': minors = U"cfno"; break;
        default: return false;
        }
        // For example, "\p{Lu}" emits "\p{Lu}", "\P{N}" emits "\P{N}", and "\p{Lx}" fails because
        // x is not among L's minors.
        QString name(QChar(static_cast<char16_t>(major)));
        // At most one minor letter is read, so "\p{Lul}" fails at the closing-brace check.
        if (peek() != '}') {
            const char32_t minor = next();
            if (minors.find(minor) == std::u32string_view::npos)
                return false;
            name += QChar(static_cast<char16_t>(minor));
        }
        if (!accept('}'))
            return false;
        m_out += (complement ? QStringLiteral("\\P{") : QStringLiteral("\\p{")) + name +
                 QLatin1Char('}');
        return true;
    }

    // "[" ["^"] ("-" / item) *item ["-"] "]"; an item is a class char, a range of two, or
    // a category escape.
    bool classExpression()
    {
        next(); // [
        m_out += QLatin1Char('[');
        if (accept('^'))
            m_out += QLatin1Char('^');
        bool first = true;
        for (;;) {
            const char32_t c = peek();
            // A "]" right after "[" or "[^" does not close the class; classChar rejects it, so
            // "[]" fails.
            if (c == ']' && !first) {
                next();
                m_out += QLatin1Char(']');
                return true;
            }
            if (c == '-') {
                // Only allowed as the first or the last character of the class.
                next();
                // "[-a]" and "[a-]" pass. In "[a-b-c]" the second "-" is followed by "c" and
                // fails.
                if (!first && peek() != ']')
                    return false;
                emitLiteral('-');
                first = false;
                continue;
            }
            if (!classItem())
                return false;
            first = false;
        }
    }

    bool classItem()
    {
        if (peek() == '\\') {
            // Looks one character past the backslash and restores the position. \p and \P go to
            // escape, which reads categories; every other escape goes to classChar.
            std::size_t save = m_pos;
            next();
            const char32_t kind = peek();
            m_pos = save;
            if (kind == 'p' || kind == 'P')
                return escape();
        }
        if (!classChar())
            return false;
        if (peek() == '-') {
            std::size_t save = m_pos;
            next();
            // Moves back before the "-", so the class loop emits it as the final literal.
            if (peek() == ']') { // a trailing "-" is a literal, not a range
                m_pos = save;
                return true;
            }
            // Both ends of a range go through emitLiteral, so "[!-/]" becomes "[\x{21}-\x{2f}]". A
            // category cannot end a range: "[a-\p{L}]" fails in classChar.
            m_out += QLatin1Char('-');
            return classChar();
        }
        return true;
    }

    bool classChar()
    {
        const char32_t c = peek();
        // An unescaped "[" is rejected inside a class, and "-" is left to the callers. Reaching
        // kEnd fails here, so an unclosed class such as "[a" ends the loop.
        if (c == kEnd || c == '-' || c == '[' || c == ']')
            return false;
        if (c == '\\') {
            next();
            const char32_t e = next();
            if (e == 'n' || e == 'r' || e == 't') {
                emitLiteral(e == 'n' ? U'\n' : e == 'r' ? U'\r' : U'\t');
                return true;
            }
            if (!isSingleCharEscape(e))
                return false;
            emitLiteral(e);
            return true;
        }
        next();
        emitLiteral(c);
        return true;
    }

    std::string_view m_pattern;
    std::size_t m_pos = 0;
    QString m_out;
};

} // namespace

std::optional<QString> translateIRegexp(std::string_view pattern, IRegexpMode mode)
{
    auto body = IRegexpTranslator(pattern).translate();
    if (!body)
        return std::nullopt;
    // anchoredPattern wraps the body as "\A(?:...)\z", so "a|b" must match the whole subject in
    // either alternative.
    if (mode == IRegexpMode::WholeString)
        return QRegularExpression::anchoredPattern(*body);
    return body;
}

std::optional<QRegularExpression> compileIRegexp(std::string_view pattern, IRegexpMode mode)
{
    const auto translated = translateIRegexp(pattern, mode);
    if (!translated)
        return std::nullopt;
    QRegularExpression regex(*translated, QRegularExpression::UseUnicodePropertiesOption);
    // PCRE2 can still reject a translated pattern, for example a repeat count above its limit.
    if (!regex.isValid())
        return std::nullopt;
    return regex;
}

} // namespace vexo
