#pragma once
// JSONPath (RFC 9535) on vexo::Json, and getJsonField, the reader the call catalogue uses
// for every result getter.

#include "kit/json.h"
#include "kit/jsonpathast.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// A compiled JSONPath query. Cheap to copy (the parsed tree is shared and immutable).
class JsonPath
{
public:
    // The compiled `expression`, or nullopt (with `error` describing where and why) when it
    // is not a valid query.
    static std::optional<JsonPath> compile(std::string_view expression,
                                           std::string *error = nullptr);

    // The selected nodes, in RFC 9535 order, as pointers into `document` (nothing is
    // copied; they stay valid while `document` lives unchanged).
    std::vector<const Json *> select(const Json &document) const;

private:
    explicit JsonPath(std::shared_ptr<const jsonpath::Query> query) : m_query(std::move(query)) {}

    std::shared_ptr<const jsonpath::Query> m_query;
};

// The value(s) `path` selects in `json`:
// - nothing selected: nullopt (absent, which is not the same as a JSON null);
// - two or more: an array of copies of the selected values, in document order;
// - one: a copy of that value; with `isForList`, a value that is not an array is wrapped
//   in a one-element array (an object too: it is one record of a list, not a list).
// An invalid expression selects nothing; it is reported once on the "vexo.json" log
// category. Compiled expressions are cached, so callers pass plain strings.
std::optional<Json> getJsonField(const Json &json, std::string_view path, bool isForList = false);

} // namespace vexo
