/*
 * Holds the two rules the parser uses to type filter expressions: which queries are singular and
 * which type each filter function returns.
 */
#include "kit/jsonpathast.h"

namespace vexo::jsonpath {

// Checked segment by segment, so a query with no segments, such as "$" or "@" alone, is singular.
bool Query::isSingular() const
{
    for (const Segment &segment : segments) {
        if (segment.descendant || segment.selectors.size() != 1)
            return false;
        const Selector &selector = segment.selectors.front();
        if (!std::holds_alternative<NameSelector>(selector) &&
            !std::holds_alternative<IndexSelector>(selector))
            return false;
    }
    return true;
}

FunctionResult resultOf(FunctionKind kind)
{
    // Match and search are logical, and every other kind, count included, is a value.
    // FunctionResult::Nodes is never returned here.
    switch (kind) {
    case FunctionKind::Match:
    case FunctionKind::Search:
        return FunctionResult::Logical;
    case FunctionKind::Length:
    case FunctionKind::Count:
    case FunctionKind::Value:
        break;
    }
    return FunctionResult::Value;
}

} // namespace vexo::jsonpath
