#pragma once
// Small list and map helpers the screens share.

#include "kit/json.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace vexo {

// A copy without the null items of an array or the null-valued members of an object,
// order kept; any other value is returned as it is. Used to leave unset fields out of
// request bodies and row updates.
Json withoutNulls(const Json &value);
QVariantList withoutNulls(const QVariantList &list);
QVariantMap withoutNulls(const QVariantMap &map);

// `items` with `separator` between consecutive items (n items give 2n - 1; none give none).
template<typename T>
QList<T> divide(const QList<T> &items, const T &separator)
{
    QList<T> result;
    if (items.isEmpty())
        return result;
    result.reserve(items.size() * 2 - 1);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            result.append(separator);
        result.append(items[i]);
    }
    return result;
}

} // namespace vexo
