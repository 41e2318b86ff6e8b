#pragma once
// The parsed form of a JSONPath query (RFC 9535). The parser builds it once, it is never
// changed afterwards, and the evaluator walks it for every document; compiled queries are
// shared, so every node is immutable after parsing.

#include "kit/json.h"

#include <QRegularExpression>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vexo::jsonpath {

struct FilterExpr;

struct NameSelector
{
    std::string name;
};

struct WildcardSelector
{};

struct IndexSelector
{
    std::int64_t index = 0;
};

struct SliceSelector
{
    std::optional<std::int64_t> start;
    std::optional<std::int64_t> end;
    std::optional<std::int64_t> step;
};

struct FilterSelector
{
    std::shared_ptr<const FilterExpr> expr;
};

using Selector =
    std::variant<NameSelector, WildcardSelector, IndexSelector, SliceSelector, FilterSelector>;

// A child segment applies its selectors to each input node; a descendant segment ("..")
// applies them to each input node and every node below it, in document order.
struct Segment
{
    bool descendant = false;
    std::vector<Selector> selectors;
};

// "$..." (absolute) or "@..." (relative to the filter's current node).
struct Query
{
    bool relative = false;
    std::vector<Segment> segments;

    // At most one node whatever the document: only single-name or single-index child
    // segments. Only such queries may be compared in filters.
    bool isSingular() const;
};

enum class FunctionKind { Length, Count, Match, Search, Value };

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// The declared result types of filter functions; they decide where a call may stand.
enum class FunctionResult { Value, Logical, Nodes };

FunctionResult resultOf(FunctionKind kind);

// One node of a filter expression.
struct FilterExpr
{
    enum class Kind { Literal, Query, Function, Not, And, Or, Compare };

    Kind kind = Kind::Literal;
    Json literal;                               // Literal
    jsonpath::Query query;                      // Query
    FunctionKind function = FunctionKind::Length; // Function
    CompareOp op = CompareOp::Equal;            // Compare
    // Function arguments, the operand of Not, the operands of And/Or, the two sides of
    // Compare.
    std::vector<std::shared_ptr<const FilterExpr>> operands;
    // match()/search() with a literal pattern: compiled once while parsing; null when the
    // literal is not a valid I-Regexp (the function is then false for every node).
    std::shared_ptr<const QRegularExpression> regex;
};

using FilterExprPtr = std::shared_ptr<const FilterExpr>;

} // namespace vexo::jsonpath
