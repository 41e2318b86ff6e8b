#pragma once
// The filters, ordering and limit a table query carries, turned into a PostgREST query
// string. Column names and values are percent-encoded byte by byte (everything outside
// A-Z a-z 0-9 - . _ ~), so any text - commas, plus signs, ampersands, accents - reaches
// the server exactly as typed.

#include "kit/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace vexo {

class PostgrestFilter
{
public:
    // column = value. A null value becomes "is.null", since "eq.null" matches nothing.
    PostgrestFilter &eq(const QString &column, const Json &value);
    // Ascending by default; nulls last unless nullsFirst.
    PostgrestFilter &order(const QString &column, bool ascending = true, bool nullsFirst = false);
    PostgrestFilter &limit(int count);

    // "select=*&col=eq.v&order=...&limit=n", encoded.
    QByteArray toQuery(const QString &select = QStringLiteral("*")) const;
    // The same without the select part (for updates).
    QByteArray toFilterQuery() const;

private:
    QList<QPair<QString, QString>> m_filters;
    QList<QString> m_order;
    int m_limit = -1;
};

} // namespace vexo
