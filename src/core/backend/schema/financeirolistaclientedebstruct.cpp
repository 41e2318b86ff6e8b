/*
 * Implements the debtor-customer record on the shared record templates. The field table below ties
 * each JSON key of the query row to its member. Reading, both map forms, the text form, equality
 * and hashing all walk that table in its order.
 */
#include "backend/schema/financeirolistaclientedebstruct.h"

namespace vexo {

// The array size must match the entry count. An entry left out would make that field never read,
// written, compared or hashed. Fields feed the hash in this order, so reordering the entries
// changes hash values.
const std::array<FINANCEIROListaClienteDebStruct::Field, 8> FINANCEIROListaClienteDebStruct::kFields = {{
    {"I_CODCLI", &FINANCEIROListaClienteDebStruct::m_iCodcli},
    {"S_CGCENT", &FINANCEIROListaClienteDebStruct::m_sCgcent},
    {"S_TELCOB", &FINANCEIROListaClienteDebStruct::m_sTelcob},
    {"S_CLIENTE", &FINANCEIROListaClienteDebStruct::m_sCliente},
    {"F_VALORDEB", &FINANCEIROListaClienteDebStruct::m_fValordeb},
    {"I_COBRANCAS", &FINANCEIROListaClienteDebStruct::m_iCobrancas},
    {"I_QTDETITULOS", &FINANCEIROListaClienteDebStruct::m_iQtdetitulos},
    {"S_TELCOBFORMATADO", &FINANCEIROListaClienteDebStruct::m_sTelcobformatado},
}};

FINANCEIROListaClienteDebStruct FINANCEIROListaClienteDebStruct::fromMap(const Json &map)
{
    return record::fromMap<FINANCEIROListaClienteDebStruct>(map, kFields);
}

std::optional<FINANCEIROListaClienteDebStruct> FINANCEIROListaClienteDebStruct::maybeFromMap(const Json &value)
{
    // Any non-object value, null included, gives absent instead of reaching fromMap; a wrong-typed
    // field inside an object still throws.
    if (!value.is_object())
        return std::nullopt;
    return fromMap(value);
}

Json FINANCEIROListaClienteDebStruct::toMap() const
{
    return record::toMap<FINANCEIROListaClienteDebStruct>(*this, kFields);
}

Json FINANCEIROListaClienteDebStruct::toSerializableMap() const
{
    return record::toSerializableMap<FINANCEIROListaClienteDebStruct>(*this, kFields);
}

QString FINANCEIROListaClienteDebStruct::toString() const
{
    return QStringLiteral("FINANCEIROListaClienteDebStruct(") + record::mapText(toMap()) + QLatin1Char(')');
}

bool operator==(const FINANCEIROListaClienteDebStruct &a, const FINANCEIROListaClienteDebStruct &b)
{
    return record::equal<FINANCEIROListaClienteDebStruct>(a, b, FINANCEIROListaClienteDebStruct::kFields);
}

size_t qHash(const FINANCEIROListaClienteDebStruct &r, size_t seed)
{
    return record::hash<FINANCEIROListaClienteDebStruct>(r, FINANCEIROListaClienteDebStruct::kFields, seed);
}

} // namespace vexo
