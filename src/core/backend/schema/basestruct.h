#pragma once
// The common base of the generated records: typed views of the JSON rows the backend
// returns. Every field is optional; a record knows its plain map (typed values) and its
// serializable map (every value as text, the form records travel in as route parameters).

#include "kit/json.h"

#include <QString>

namespace vexo {

class BaseStruct
{
public:
    virtual ~BaseStruct() = default;

    // JSON key to typed value, present fields only, in field order.
    virtual Json toMap() const = 0;
    // JSON key to the value's text form, present fields only, in field order.
    virtual Json toSerializableMap() const = 0;
    // The JSON text of toSerializableMap().
    QString serialize() const;

protected:
    BaseStruct() = default;
    BaseStruct(const BaseStruct &) = default;
    BaseStruct &operator=(const BaseStruct &) = default;
};

} // namespace vexo
