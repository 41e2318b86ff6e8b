/*
 * Walks a parsed Query over one document, keeping every intermediate result as pointers into the
 * document or into the query's literals. select turns the nodes of one segment into the next
 * through an apply overload per selector. A filter selector calls test for each child, which uses
 * compare, value and call, and these re-enter select or selectSingular for embedded queries. An
 * Evaluator lives for one evaluate call, so the only state besides the root is its cache of
 * patterns read from the document.
 */
#include "kit/jsonpathevaluator.h"

#include "kit/iregexp.h"
#include "kit/jsoncompare.h"
#include "kit/utf8.h"

#include <algorithm>
#include <unordered_map>

namespace vexo::jsonpath {
namespace {

// The value of a filter operand: absent ("Nothing"), a node or literal of the query, or
// a number computed by a function.
class Value
{
public:
    Value() = default;
    explicit Value(const Json *node) : m_node(node) {}
    explicit Value(Json computed) : m_computed(std::move(computed)) {}

    // Absent ("Nothing") is not JSON null. Value(nullptr), built when a singular query misses, is
    // not present, while a node holding null is.
    bool present() const { return m_node || m_computed; }
    const Json &get() const { return m_node ? *m_node : *m_computed; }

private:
    // Borrowed pointer to a document node or to a literal inside the query; m_computed instead
    // owns a result made by a function.
    const Json *m_node = nullptr;
    std::optional<Json> m_computed;
};

class Evaluator
{
public:
    // The root is held by reference, so "$" queries inside filters resolve against the same
    // document as the outer query.
    explicit Evaluator(const Json &root) : m_root(root) {}

    NodeList select(const Query &query, const Json &current)
    {
        // "@" queries start at the current filter candidate and "$" queries at the root; at top
        // level evaluate passes the root as both.
        NodeList nodes{query.relative ? &current : &m_root};
        NodeList next;
        for (const Segment &segment : query.segments) {
            next.clear();
            for (const Json *node : nodes) {
                if (segment.descendant)
                    descend(*node, segment, next);
                else
                    applySelectors(*node, segment, next);
            }
            // Swapping keeps the old buffer to be cleared and reused by the next segment. Stopping
            // early is safe because no selector yields nodes from an empty input.
            nodes.swap(next);
            if (nodes.empty())
                break;
        }
        return nodes;
    }

private:
    // A singular query walked without building node lists (filters evaluate these once
    // per candidate node).
    const Json *selectSingular(const Query &query, const Json &current) const
    {
        // Callers reach this only with singular queries, via isSingular or the parser's
        // requireComparable. Each segment therefore has exactly one name or index selector, and
        // the std::get below sees an IndexSelector.
        const Json *node = query.relative ? &current : &m_root;
        for (const Segment &segment : query.segments) {
            const Selector &selector = segment.selectors.front();
            if (const auto *name = std::get_if<NameSelector>(&selector)) {
                if (!node->is_object())
                    return nullptr;
                const auto it = node->find(name->name);
                if (it == node->end())
                    return nullptr;
                node = &*it;
            } else {
                const auto index = std::get<IndexSelector>(selector).index;
                if (!node->is_array())
                    return nullptr;
                const auto size = static_cast<std::int64_t>(node->size());
                // Negative indices count from the end: -1 in an array of 3 gives 2, while -4 gives
                // -1 and misses.
                const std::int64_t at = index < 0 ? index + size : index;
                if (at < 0 || at >= size)
                    return nullptr;
                node = &(*node)[static_cast<std::size_t>(at)];
            }
        }
        return node;
    }

    void applySelectors(const Json &node, const Segment &segment, NodeList &out)
    {
        for (const Selector &selector : segment.selectors)
            std::visit([&](const auto &s) { apply(node, s, out); }, selector);
    }

    // The node and everything below it, parents before children, in document order.
    void descend(const Json &node, const Segment &segment, NodeList &out)
    {
        // Uses an explicit stack instead of recursion. Children are pushed in reverse so the first
        // child is popped next, which gives a pre-order walk: for [a,[b]] the visits are the outer
        // array, a, [b], then b.
        std::vector<const Json *> pending{&node};
        std::vector<const Json *> children;
        while (!pending.empty()) {
            const Json *current = pending.back();
            pending.pop_back();
            // Selectors also apply to the starting node itself, so "$..*" yields every value below
            // the root.
            applySelectors(*current, segment, out);
            if (!current->is_structured())
                continue;
            children.clear();
            for (const Json &child : *current)
                children.push_back(&child);
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }

    void apply(const Json &node, const NameSelector &selector, NodeList &out) const
    {
        if (!node.is_object())
            return;
        const auto it = node.find(selector.name);
        if (it != node.end())
            out.push_back(&*it);
    }

    // Object members come out in the container's iteration order, and scalars yield nothing.
    void apply(const Json &node, const WildcardSelector &, NodeList &out) const
    {
        if (!node.is_structured())
            return;
        for (const Json &child : node)
            out.push_back(&child);
    }

    void apply(const Json &node, const IndexSelector &selector, NodeList &out) const
    {
        if (!node.is_array())
            return;
        const auto size = static_cast<std::int64_t>(node.size());
        // Same normalization as in selectSingular; an out-of-range index adds nothing.
        const std::int64_t at = selector.index < 0 ? selector.index + size : selector.index;
        if (at >= 0 && at < size)
            out.push_back(&node[static_cast<std::size_t>(at)]);
    }

    // Applies the RFC 9535 slice bounds. With length 5, [1:-1] normalizes end to 4 and yields
    // indices 1, 2 and 3.
    void apply(const Json &node, const SliceSelector &selector, NodeList &out) const
    {
        if (!node.is_array())
            return;
        const std::int64_t step = selector.step.value_or(1);
        // A step of 0 selects nothing, whatever the bounds.
        if (step == 0)
            return;
        const auto length = static_cast<std::int64_t>(node.size());
        const auto normalize = [length](std::int64_t i) { return i >= 0 ? i : length + i; };
        const auto element = [&node](std::int64_t i) {
            return &node[static_cast<std::size_t>(i)];
        };
        if (step > 0) {
            const std::int64_t start = normalize(selector.start.value_or(0));
            const std::int64_t end = normalize(selector.end.value_or(length));
            // Bounds past either end are clamped, so [-10:10] on 5 elements yields indices 0 to 4.
            const std::int64_t lower = std::clamp<std::int64_t>(start, 0, length);
            const std::int64_t upper = std::clamp<std::int64_t>(end, 0, length);
            if (step == 1 && upper > lower)
                out.reserve(out.size() + static_cast<std::size_t>(upper - lower));
            for (std::int64_t i = lower; i < upper; i += step)
                out.push_back(element(i));
        } else {
            // For a negative step the defaults run from the last element to before the first. With
            // length 5, [::-1] starts at 4, and its end -6 normalizes to -1, so it yields 4, 3, 2,
            // 1 and 0.
            const std::int64_t start = normalize(selector.start.value_or(length - 1));
            const std::int64_t end = normalize(selector.end.value_or(-length - 1));
            // Here -1 is the exclusive lower bound, meaning "before the first element", so
            // clamping to -1 rather than 0 keeps index 0 reachable.
            const std::int64_t upper = std::clamp<std::int64_t>(start, -1, length - 1);
            const std::int64_t lower = std::clamp<std::int64_t>(end, -1, length - 1);
            for (std::int64_t i = upper; lower < i; i += step)
                out.push_back(element(i));
        }
    }

    void apply(const Json &node, const FilterSelector &selector, NodeList &out)
    {
        // Only objects and arrays have children to test, so a filter on a scalar selects nothing.
        if (!node.is_structured())
            return;
        for (const Json &child : node) {
            if (test(*selector.expr, child))
                out.push_back(&child);
        }
    }

    // Truth value of a logical expression for one candidate node. A query is true when it selects
    // at least one node, even one holding null. And/Or stop at the first operand that decides the
    // result.
    bool test(const FilterExpr &expr, const Json &current)
    {
        switch (expr.kind) {
        case FilterExpr::Kind::Query:
            if (expr.query.isSingular())
                return selectSingular(expr.query, current) != nullptr;
            return !select(expr.query, current).empty();
        case FilterExpr::Kind::Function:
            // The parser's requireTest admits only logical functions in this position, that is
            // match and search.
            return regexMatches(expr, current);
        case FilterExpr::Kind::Not:
            return !test(*expr.operands.front(), current);
        case FilterExpr::Kind::And:
            return std::all_of(expr.operands.begin(), expr.operands.end(),
                               [&](const FilterExprPtr &e) { return test(*e, current); });
        case FilterExpr::Kind::Or:
            return std::any_of(expr.operands.begin(), expr.operands.end(),
                               [&](const FilterExprPtr &e) { return test(*e, current); });
        case FilterExpr::Kind::Compare:
            return compare(expr, current);
        case FilterExpr::Kind::Literal:
            break; // rejected by the parser
        }
        return false;
    }

    bool compare(const FilterExpr &expr, const Json &current)
    {
        // The parser guarantees exactly two comparable operands for a Compare node.
        const Value left = value(*expr.operands[0], current);
        const Value right = value(*expr.operands[1], current);
        const auto equal = [](const Value &a, const Value &b) {
            // If either side is absent, == holds only when both are absent, so <= and >= also hold
            // for two absent sides. The ordering operators need both sides present.
            if (!a.present() || !b.present())
                return a.present() == b.present();
            return jsonEqual(a.get(), b.get());
        };
        const auto less = [](const Value &a, const Value &b) {
            return a.present() && b.present() && jsonLess(a.get(), b.get());
        };
        switch (expr.op) {
        case CompareOp::Equal: return equal(left, right);
        case CompareOp::NotEqual: return !equal(left, right);
        case CompareOp::Less: return less(left, right);
        case CompareOp::LessEqual: return less(left, right) || equal(left, right);
        case CompareOp::Greater: return less(right, left);
        // Example: with @.x missing, @.x < 1, @.x >= 1 and @.x == 1 are all false, and only != is
        // true.
        case CompareOp::GreaterEqual: return less(right, left) || equal(left, right);
        }
        return false;
    }

    Value value(const FilterExpr &expr, const Json &current)
    {
        switch (expr.kind) {
        case FilterExpr::Kind::Literal:
            return Value(&expr.literal);
        case FilterExpr::Kind::Query:
            // The query is singular here (requireComparable), so a miss gives Nothing rather than
            // an empty list.
            return Value(selectSingular(expr.query, current));
        case FilterExpr::Kind::Function:
            return call(expr, current);
        default:
            return Value(); // rejected by the parser
        }
    }

    Value call(const FilterExpr &expr, const Json &current)
    {
        const FilterExpr &argument = *expr.operands.front();
        switch (expr.function) {
        case FunctionKind::Length: {
            // Length of a string comes from utf8::length, and of an object or array from its
            // member or element count. Any other value, or an absent argument, gives Nothing.
            const Value v = value(argument, current);
            if (!v.present())
                return Value();
            const Json &j = v.get();
            if (j.is_string())
                return Value(Json(utf8::length(j.get_ref<const std::string &>())));
            if (j.is_structured())
                return Value(Json(j.size()));
            return Value();
        }
        case FunctionKind::Count:
            // checkArguments makes the argument a Query node of any kind, singular or not. Its
            // node count is returned as a number, 0 when nothing matches.
            return Value(Json(select(argument.query, current).size()));
        case FunctionKind::Value: {
            if (argument.query.isSingular())
                return Value(selectSingular(argument.query, current));
            const NodeList nodes = select(argument.query, current);
            // A non-singular query gives a value only when it selects exactly one node; zero or
            // several give Nothing.
            return nodes.size() == 1 ? Value(nodes.front()) : Value();
        }
        case FunctionKind::Match:
        case FunctionKind::Search:
            break; // logical, never a value
        }
        return Value();
    }

    bool regexMatches(const FilterExpr &expr, const Json &current)
    {
        const Value subject = value(*expr.operands[0], current);
        const Value pattern = value(*expr.operands[1], current);
        // Both subject and pattern must be present strings, otherwise the function is false rather
        // than an error.
        if (!subject.present() || !pattern.present() || !subject.get().is_string() ||
            !pattern.get().is_string())
            return false;
        // A literal pattern was compiled by the parser. When regex is null for a literal, the
        // literal failed to compile, and it is not compiled again per node.
        const QRegularExpression *regex = expr.regex.get();
        if (!regex) {
            if (expr.operands[1]->kind == FilterExpr::Kind::Literal)
                return false; // a literal pattern that is not an I-Regexp
            regex = patternFromDocument(expr.function, pattern.get().get_ref<const std::string &>());
            if (!regex)
                return false;
        }
        return regex->match(QString::fromStdString(subject.get().get_ref<const std::string &>()))
            .hasMatch();
    }

    // Patterns taken from the document are compiled once per evaluation.
    const QRegularExpression *patternFromDocument(FunctionKind function, const std::string &text)
    {
        // Match and search compile the same text differently (whole string versus substring), so
        // each keeps its own map. A text that fails to compile is stored as nullopt, so it is not
        // retried for later candidates.
        const bool whole = function == FunctionKind::Match;
        auto &cache = m_patterns[whole ? 0 : 1];
        auto it = cache.find(text);
        if (it == cache.end()) {
            it = cache.emplace(text, compileIRegexp(text, whole ? IRegexpMode::WholeString
                                                                : IRegexpMode::Substring))
                     .first;
        }
        return it->second ? &*it->second : nullptr;
    }

    const Json &m_root;
    // Index 0 holds match patterns and index 1 holds search patterns.
    std::unordered_map<std::string, std::optional<QRegularExpression>> m_patterns[2];
};

} // namespace

NodeList evaluate(const Query &query, const Json &root)
{
    // The root doubles as the current node, so a top-level "@" query would also start at the root.
    return Evaluator(root).select(query, root);
}

} // namespace vexo::jsonpath
