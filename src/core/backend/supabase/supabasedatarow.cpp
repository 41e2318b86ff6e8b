/*
 * Implements the row's constructor, its text dump, and equality and hashing, both of which read
 * the field map without regard to column order.
 */
#include "backend/supabase/supabasedatarow.h"

#include <nlohmann/json.hpp>

namespace vexo {

SupabaseDataRow::SupabaseDataRow(QString tableName, Json data)
    : m_tableName(std::move(tableName))
    , m_data(data.is_object() ? std::move(data) : Json::object())
{
}

QString SupabaseDataRow::toString() const
{
    QString text = QStringLiteral("Table: ") + m_tableName;
    for (auto it = m_data.begin(); it != m_data.end(); ++it) {
        text += QStringLiteral("\n  ") + QString::fromStdString(it.key()) + QStringLiteral(" (")
              + QString::fromLatin1(it.value().type_name()) + QStringLiteral("): ")
              + QString::fromStdString(it.value().dump());
    }
    return text;
}

bool operator==(const SupabaseDataRow &a, const SupabaseDataRow &b)
{
    // The plain (sorted) JSON type compares objects regardless of key order.
    return nlohmann::json(a.m_data) == nlohmann::json(b.m_data);
}

size_t qHash(const SupabaseDataRow &row, size_t seed)
{
    size_t pairs = 0;
    for (auto it = row.data().begin(); it != row.data().end(); ++it) {
        const size_t valueHash = std::hash<nlohmann::json>{}(nlohmann::json(it.value()));
        // The pair hashes are summed, so the total does not depend on the order in which the
        // columns are visited.
        pairs += qHashMulti(0, QByteArray::fromStdString(it.key()), valueHash);
    }
    return qHashMulti(seed, row.tableName(), pairs);
}

} // namespace vexo
