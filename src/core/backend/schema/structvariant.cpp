/*
 * Recovers a BaseStruct pointer from a QVariant by testing its metatype against each generated
 * record type that structIn lists, in turn.
 */
#include "backend/schema/structvariant.h"

#include "backend/schema/constantesstruct.h"
#include "backend/schema/financeirolistaclientedebstruct.h"
#include "backend/schema/financeirolistatitulodebstruct.h"

namespace vexo {
namespace {

// A fold over Records: only a type whose metatype equals the variant's sets found, and found stays
// null when none matches.
template<class... Records> const BaseStruct *findRecord(const QVariant &value)
{
    const BaseStruct *found = nullptr;
    ((value.metaType() == QMetaType::fromType<Records>()
          ? void(found = static_cast<const Records *>(value.constData()))
          : void()),
     ...);
    return found;
}

} // namespace

const BaseStruct *structIn(const QVariant &value)
{
    return findRecord<ConstantesStruct, FINANCEIROListaClienteDebStruct,
                      FINANCEIROListaTituloDebStruct>(value);
}

} // namespace vexo
