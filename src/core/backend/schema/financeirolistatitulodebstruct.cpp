/*
 * Implements the open-title record on the shared record templates. The field table ties each ERP
 * column key to its member, and every method here passes that table to the matching record
 * template. That keeps reading, both map forms, the text form, equality and hashing consistent
 * with one another. Dates are listed as text members, so they are never parsed.
 */
#include "backend/schema/financeirolistatitulodebstruct.h"

namespace vexo {

// The member type of each entry picks the reader fromMap uses. The D_ and S_ keys hold text, I_
// keys integers and F_ keys doubles.
const std::array<FINANCEIROListaTituloDebStruct::Field, 17> FINANCEIROListaTituloDebStruct::kFields = {{
    {"D_DTPAG", &FINANCEIROListaTituloDebStruct::m_dDtpag},
    {"S_PREST", &FINANCEIROListaTituloDebStruct::m_sPrest},
    {"D_DTVENC", &FINANCEIROListaTituloDebStruct::m_dDtvenc},
    {"I_CODCLI", &FINANCEIROListaTituloDebStruct::m_iCodcli},
    {"I_DUPLIC", &FINANCEIROListaTituloDebStruct::m_iDuplic},
    {"I_CODUSUR", &FINANCEIROListaTituloDebStruct::m_iCodusur},
    {"S_LINHADIG", &FINANCEIROListaTituloDebStruct::m_sLinhadig},
    {"D_DTEMISSAO", &FINANCEIROListaTituloDebStruct::m_dDtemissao},
    {"I_COBRANCAS", &FINANCEIROListaTituloDebStruct::m_iCobrancas},
    {"I_CODFILIAL", &FINANCEIROListaTituloDebStruct::m_iCodfilial},
    {"D_DTVENCORIG", &FINANCEIROListaTituloDebStruct::m_dDtvencorig},
    {"S_CODBANCOCM", &FINANCEIROListaTituloDebStruct::m_sCodbancocm},
    {"S_DUPLICPREST", &FINANCEIROListaTituloDebStruct::m_sDuplicprest},
    {"S_NOSSONUMBCO", &FINANCEIROListaTituloDebStruct::m_sNossonumbco},
    {"I_NUMTRANSVENDA", &FINANCEIROListaTituloDebStruct::m_iNumtransvenda},
    {"S_LINHADIGFORMATADA", &FINANCEIROListaTituloDebStruct::m_sLinhadigformatada},
    {"F_VALOR", &FINANCEIROListaTituloDebStruct::m_fValor},
}};

FINANCEIROListaTituloDebStruct FINANCEIROListaTituloDebStruct::fromMap(const Json &map)
{
    return record::fromMap<FINANCEIROListaTituloDebStruct>(map, kFields);
}

std::optional<FINANCEIROListaTituloDebStruct> FINANCEIROListaTituloDebStruct::maybeFromMap(const Json &value)
{
    // Only a JSON object is read, and null or any other kind yields absent; inside an object a
    // wrong-typed value still throws.
    if (!value.is_object())
        return std::nullopt;
    return fromMap(value);
}

Json FINANCEIROListaTituloDebStruct::toMap() const
{
    return record::toMap<FINANCEIROListaTituloDebStruct>(*this, kFields);
}

Json FINANCEIROListaTituloDebStruct::toSerializableMap() const
{
    return record::toSerializableMap<FINANCEIROListaTituloDebStruct>(*this, kFields);
}

QString FINANCEIROListaTituloDebStruct::toString() const
{
    // The text lists only the fields that are present; absent fields do not appear.
    return QStringLiteral("FINANCEIROListaTituloDebStruct(") + record::mapText(toMap()) + QLatin1Char(')');
}

bool operator==(const FINANCEIROListaTituloDebStruct &a, const FINANCEIROListaTituloDebStruct &b)
{
    return record::equal<FINANCEIROListaTituloDebStruct>(a, b, FINANCEIROListaTituloDebStruct::kFields);
}

size_t qHash(const FINANCEIROListaTituloDebStruct &r, size_t seed)
{
    return record::hash<FINANCEIROListaTituloDebStruct>(r, FINANCEIROListaTituloDebStruct::kFields, seed);
}

} // namespace vexo
