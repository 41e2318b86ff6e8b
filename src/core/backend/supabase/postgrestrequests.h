#pragma once
// The REST requests behind the table layer, sent through SupaFlow. Both fail with a
// BackendError when the server refuses or cannot be reached, and complete with the rows as
// a JSON array otherwise.

#include "kit/json.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace vexo {

// GET /rest/v1/<table>?<query>
QFuture<Json> selectRows(const QString &table, const QByteArray &query);

// PATCH /rest/v1/<table>?<filterQuery> with `values`; with returnRows the changed rows come
// back, otherwise an empty array once the server confirmed.
QFuture<Json> updateRows(const QString &table, const Json &values, const QByteArray &filterQuery,
                         bool returnRows);

} // namespace vexo
