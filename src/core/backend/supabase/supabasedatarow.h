#pragma once
// One row of a backend table or view: its field map (column name to JSON value) and the
// name of its table. Getters of the row classes read columns through getField, which
// decodes with supaDeserialize; a required getter reports a missing column as an error.

#include "backend/supabase/supadeserialize.h"
#include "kit/json.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace vexo {

class SupabaseDataRow
{
public:
    SupabaseDataRow(QString tableName, Json data);
    virtual ~SupabaseDataRow() = default;

    const QString &tableName() const { return m_tableName; }
    const Json &data() const { return m_data; }

    // The column decoded as T; absent when the column is missing or null. Throws
    // RowFieldError when the value is of another kind.
    template<class T>
    std::optional<T> getField(const char *name) const
    {
        auto it = m_data.find(name);
        return supaDeserialize<T>(it == m_data.end() ? nullptr : &*it);
    }

    // As getField, but a missing or null column is an error of the row.
    template<class T>
    T getRequiredField(const char *name) const
    {
        if (auto value = getField<T>(name))
            return *value;
        throw RowFieldError(m_tableName.toStdString() + " row has no value in required column " + name);
    }

    // "Table: <name>" followed by one line per column: name, kind of value, value.
    QString toString() const;

    // Equal field maps, whatever the column order; the table is not compared.
    friend bool operator==(const SupabaseDataRow &a, const SupabaseDataRow &b);
    friend bool operator!=(const SupabaseDataRow &a, const SupabaseDataRow &b) { return !(a == b); }

private:
    QString m_tableName;
    Json m_data;
};

// The table name combined with an order-independent hash of the (column, value) pairs.
size_t qHash(const SupabaseDataRow &row, size_t seed = 0);

} // namespace vexo
