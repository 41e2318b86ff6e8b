#pragma once
// One backend table or view, typed by its row class. The row class names the table
// (`static QString staticTableName()`) and is built from a field map. Queries take a
// function that adds filters and ordering to the select.
//
// Failures: queryRows and update fail with a BackendError (the caller shows its error
// state); querySingleRow never fails: it writes "Error querying row: ..." to the
// diagnostic output and yields an empty list.

#include "backend/supabase/futureutil.h"
#include "backend/supabase/postgrestfilter.h"
#include "backend/supabase/postgrestrequests.h"
#include "backend/supabase/supaflow.h"

#include <QDebug>
#include <QFuture>
#include <QList>

#include <functional>

namespace vexo {

using PostgrestQueryFn = std::function<PostgrestFilter(PostgrestFilter)>;

template<class Row>
class SupabaseTable
{
public:
    QString tableName() const { return Row::staticTableName(); }
    Row createRow(const Json &data) const { return Row(data); }

    // Every column of the rows the query function selects, in the order received.
    QFuture<QList<Row>> queryRows(const PostgrestQueryFn &queryFn = {}) const
    {
        const PostgrestFilter filter = queryFn ? queryFn(PostgrestFilter()) : PostgrestFilter();
        return toRows(selectRows(tableName(), filter.toQuery()));
    }

    // At most one row: a list holding it, or an empty list when none matched or the query
    // failed. Fetched as a list with limit 1, so "no row" is not an error.
    QFuture<QList<Row>> querySingleRow(const PostgrestQueryFn &queryFn = {}) const
    {
        const PostgrestFilter filter = (queryFn ? queryFn(PostgrestFilter()) : PostgrestFilter()).limit(1);
        auto promise = makeSharedPromise<QList<Row>>();
        observeFuture(toRows(selectRows(tableName(), filter.toQuery())), &SupaFlow::instance(),
            [promise](QList<Row> rows) { resolvePromise(promise, std::move(rows)); },
            [promise](std::exception_ptr error) {
                qWarning().noquote() << "Error querying row: " + describeError(error);
                resolvePromise(promise, QList<Row>());
            });
        return promise->future();
    }

    // Sets `values` on the rows the filter function selects; with returnRows the changed
    // rows come back, otherwise an empty list once the update is done.
    QFuture<QList<Row>> update(const Json &values, const PostgrestQueryFn &filterFn, bool returnRows = false) const
    {
        const PostgrestFilter filter = filterFn ? filterFn(PostgrestFilter()) : PostgrestFilter();
        return toRows(updateRows(tableName(), values, filter.toFilterQuery(), returnRows));
    }

private:
    static QFuture<QList<Row>> toRows(QFuture<Json> rows)
    {
        auto promise = makeSharedPromise<QList<Row>>();
        observeFuture(rows, &SupaFlow::instance(),
            [promise](const Json &array) {
                QList<Row> result;
                result.reserve(qsizetype(array.size()));
                for (const Json &data : array)
                    result.append(Row(data));
                resolvePromise(promise, std::move(result));
            },
            [promise](std::exception_ptr error) { rejectPromise(promise, error); });
        return promise->future();
    }
};

} // namespace vexo
