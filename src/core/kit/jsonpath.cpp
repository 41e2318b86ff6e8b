/*
 * Connects the parser and evaluator to the public API. JsonPath::compile parses once and shares
 * the tree, and select evaluates it. getJsonField looks the path text up in a process-wide cache
 * of compiled queries, evaluates the query and folds the node list into one Json value. The cache
 * is guarded by a mutex and stores failed parses as null, so an invalid path is parsed and warned
 * about only once until the cache is next emptied.
 */
#include "kit/jsonpath.h"

#include "kit/jsonpathevaluator.h"
#include "kit/jsonpathparser.h"

#include <QLoggingCategory>

#include <mutex>
#include <unordered_map>

namespace vexo {
namespace {

Q_LOGGING_CATEGORY(lcJsonPath, "vexo.json")

// The app reads results through a handful of fixed paths; the bound only keeps a caller
// that builds paths on the fly from growing the cache without end.
constexpr std::size_t kMaxCachedPaths = 256;

// The compiled query of `path`, or null when it is invalid (reported the first time).
std::shared_ptr<const jsonpath::Query> cachedQuery(std::string_view path)
{
    // Function-local statics give one cache shared by every thread, which is why the mutex is held
    // for the whole lookup-or-compile step.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const jsonpath::Query>> cache;

    const std::lock_guard lock(mutex);
    const std::string key(path);
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;

    // Stays null when parsing fails, and that null is cached too, so later calls with the same
    // text return null without parsing or logging again.
    std::shared_ptr<const jsonpath::Query> compiled;
    jsonpath::ParseError error;
    if (auto query = jsonpath::parse(path, &error))
        compiled = std::make_shared<const jsonpath::Query>(std::move(*query));
    else
        qCWarning(lcJsonPath).noquote() << "invalid JSONPath" << QString::fromStdString(key) << "at"
                                    << error.offset << ":" << QString::fromStdString(error.message);
    // When the cache is full, every entry is dropped rather than evicting one. Queries already
    // handed out stay alive through their shared pointers.
    if (cache.size() >= kMaxCachedPaths)
        cache.clear();
    cache.emplace(key, compiled);
    return compiled;
}

} // namespace

// Nothing is cached or logged here, unlike getJsonField. The error text joins the parser's offset
// and message; for example "$.1" gives "at 2: expected a member name".
std::optional<JsonPath> JsonPath::compile(std::string_view expression, std::string *error)
{
    jsonpath::ParseError failure;
    auto query = jsonpath::parse(expression, &failure);
    if (!query) {
        if (error)
            *error = "at " + std::to_string(failure.offset) + ": " + failure.message;
        return std::nullopt;
    }
    return JsonPath(std::make_shared<const jsonpath::Query>(std::move(*query)));
}

std::vector<const Json *> JsonPath::select(const Json &document) const
{
    return jsonpath::evaluate(*m_query, document);
}

std::optional<Json> getJsonField(const Json &json, std::string_view path, bool isForList)
{
    const auto query = cachedQuery(path);
    // An invalid path yields nullopt, exactly like a valid path that selects nothing.
    if (!query)
        return std::nullopt;
    const jsonpath::NodeList nodes = jsonpath::evaluate(*query, json);
    if (nodes.empty())
        return std::nullopt;
    if (nodes.size() == 1) {
        const Json &value = *nodes.front();
        // For example, with isForList an object {"id":1} becomes [{"id":1}], while a selected
        // array [1,2] is returned unchanged.
        if (isForList && !value.is_array())
            return Json::array({value});
        return value;
    }
    // Two or more nodes are copied in evaluation order, and arrays among them stay nested:
    // "$.a[*]" over {"a":[[1],2]} gives [[1],2].
    Json list = Json::array();
    list.get_ref<Json::array_t &>().reserve(nodes.size());
    for (const Json *node : nodes)
        list.push_back(*node);
    return list;
}

} // namespace vexo
