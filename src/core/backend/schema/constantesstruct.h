#pragma once
// Constants the app keeps in its preferences; only `zero` exists.

#include "backend/schema/recordfields.h"

#include <QObject>

#include <array>

namespace vexo {

class ConstantesStruct : public BaseStruct
{
    Q_GADGET
    Q_PROPERTY(qint64 zero READ zero CONSTANT)

public:
    // Rebuilds from the serializable form: {"zero": "0"}; a text that is not a decimal
    // integer leaves `zero` absent. Throws TypeError when "zero" is not a text.
    static ConstantesStruct fromSerializableMap(const Json &map);

    qint64 zero() const { return m_zero.value_or(0); }
    bool hasZero() const { return m_zero.has_value(); }

    Json toMap() const override;
    Json toSerializableMap() const override;
    // "ConstantesStruct({zero: 0})".
    Q_INVOKABLE QString toString() const;

    friend bool operator==(const ConstantesStruct &a, const ConstantesStruct &b);
    friend bool operator!=(const ConstantesStruct &a, const ConstantesStruct &b) { return !(a == b); }
    friend size_t qHash(const ConstantesStruct &r, size_t seed);

private:
    using Field = record::Field<ConstantesStruct>;
    static const std::array<Field, 1> kFields;

    std::optional<qint64> m_zero;
};

size_t qHash(const ConstantesStruct &r, size_t seed = 0);

} // namespace vexo
