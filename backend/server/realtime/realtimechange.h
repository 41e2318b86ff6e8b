#pragma once
// A row change as the database announces it (see realtime.notify_change()), the
// subscriptions a channel holds, and reading the changed row as a subscriber, so a
// subscriber only receives rows its own role and claims can select.

#include "core/backendcontext.h"
#include "rest/restquery.h"

#include <optional>

namespace vexo::backend {

struct RealtimeChange {
    QString schema;
    QString table;
    QString type;                  ///< INSERT, UPDATE or DELETE
    std::string commitTimestamp;
    vexo::Json key;                ///< primary-key columns and values; null without a key
    std::optional<vexo::Json> record; ///< the whole row, for tables without a key

    static std::optional<RealtimeChange> fromNotification(const QByteArray &payload);
};

/// One entry of a join's `postgres_changes`, with the id the join reply gave it.
struct RealtimeBinding {
    qint64 id = 0;
    QString event;                 ///< *, INSERT, UPDATE or DELETE
    QString schema;
    QString table;                 ///< "*" or absent: every table of the schema
    std::optional<RestFilter> filter;

    /// Parses an entry; an error message on bad input.
    static std::optional<RealtimeBinding> fromJoinEntry(const vexo::Json &entry, QString *error);
    bool matches(const RealtimeChange &change) const;
};

/// The changed row as `who` sees it, narrowed by the binding's filter; nullopt when the
/// subscriber may not see it (or it no longer exists).
std::optional<vexo::Json> readRowAs(BackendContext &ctx, const RequestIdentity &who, const RealtimeChange &change,
                                    const std::optional<RestFilter> &filter);

/// True when `who` may select from the changed table at all (deletes carry only the key).
bool maySelectTable(BackendContext &ctx, const RequestIdentity &who, const RealtimeChange &change);

/// [{name, type}] of the table's columns, type as the short catalogue name (int8, text, _text).
vexo::Json columnsOf(BackendContext &ctx, const QString &schema, const QString &table);

} // namespace vexo::backend
