#pragma once
// Evaluation of a parsed JSONPath query on a document. The document is never copied: the
// result is the list of selected nodes as pointers into it, in the order RFC 9535 gives
// (document order for descendants, selector order within a bracket).

#include "kit/jsonpathast.h"

#include <vector>

namespace vexo::jsonpath {

using NodeList = std::vector<const Json *>;

// The nodes `query` selects in `root`. The pointers stay valid while `root` lives and is
// not modified.
NodeList evaluate(const Query &query, const Json &root);

} // namespace vexo::jsonpath
