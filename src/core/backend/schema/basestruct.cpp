/*
 * Turns a record's serializable map into its JSON text.
 */
#include "backend/schema/basestruct.h"

namespace vexo {

QString BaseStruct::serialize() const
{
    return QString::fromStdString(toSerializableMap().dump());
}

} // namespace vexo
