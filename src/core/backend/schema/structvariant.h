#pragma once
// Finds the generated record inside a QVariant, whichever record type it holds, so code
// that handles records generically (route parameters) needs no list of its own.

#include "backend/schema/basestruct.h"

#include <QVariant>

namespace vexo {

// The record `value` holds, or null when it holds none. Points into `value`.
const BaseStruct *structIn(const QVariant &value);

} // namespace vexo
