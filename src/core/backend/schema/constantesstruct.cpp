/*
 * Implements the one-field constants record by handing its field table to the shared record
 * templates for reading, both map forms, the text form, equality and hashing.
 */
#include "backend/schema/constantesstruct.h"

namespace vexo {

// This table is the only place the zero field is named, and every method below derives its
// behaviour from it.
const std::array<ConstantesStruct::Field, 1> ConstantesStruct::kFields = {{
    {"zero", &ConstantesStruct::m_zero},
}};

ConstantesStruct ConstantesStruct::fromSerializableMap(const Json &map)
{
    return record::fromSerializableMap<ConstantesStruct>(map, kFields);
}

Json ConstantesStruct::toMap() const
{
    return record::toMap<ConstantesStruct>(*this, kFields);
}

Json ConstantesStruct::toSerializableMap() const
{
    return record::toSerializableMap<ConstantesStruct>(*this, kFields);
}

QString ConstantesStruct::toString() const
{
    return QStringLiteral("ConstantesStruct(") + record::mapText(toMap()) + QLatin1Char(')');
}

bool operator==(const ConstantesStruct &a, const ConstantesStruct &b)
{
    return record::equal<ConstantesStruct>(a, b, ConstantesStruct::kFields);
}

size_t qHash(const ConstantesStruct &r, size_t seed)
{
    return record::hash<ConstantesStruct>(r, ConstantesStruct::kFields, seed);
}

} // namespace vexo
