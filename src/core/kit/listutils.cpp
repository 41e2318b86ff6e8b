/*
 * Removes null entries from JSON arrays and objects and from Qt variant lists and maps, building a
 * new container each time and keeping the order of what remains; the input is left as it was.
 */
#include "kit/listutils.h"

namespace vexo {

Json withoutNulls(const Json &value)
{
    if (value.is_array()) {
        Json result = Json::array();
        for (const Json &item : value) {
            if (!item.is_null())
                result.push_back(item);
        }
        return result;
    }
    if (value.is_object()) {
        Json result = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            // A null-valued member is left out entirely, not copied as null, so {a: 1, b: null}
            // gives {a: 1}.
            if (!it.value().is_null())
                result[it.key()] = it.value();
        }
        return result;
    }
    // Scalars, strings and a null Json itself are returned unchanged, so withoutNulls(null) is
    // still null.
    return value;
}

QVariantList withoutNulls(const QVariantList &list)
{
    QVariantList result;
    for (const QVariant &item : list) {
        if (!item.isNull())
            result.append(item);
    }
    return result;
}

QVariantMap withoutNulls(const QVariantMap &map)
{
    QVariantMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!it.value().isNull())
            result.insert(it.key(), it.value());
    }
    return result;
}

} // namespace vexo
