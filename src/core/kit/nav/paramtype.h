#pragma once
// How typed values travel as route parameters: every kind has one text form, written by
// serializeParam and read back by deserializeParam. Values are QVariants so the router and
// QML can carry them; "absent" is an invalid QVariant on the way in and out.
//
// Kind      QVariant holds
// Int       qint64 (any integer type on the way in; not bool)
// Double    double
// String    QString
// Bool      bool
// DateTime  QDateTime (local time when read back)
// DateTimeRange, LatLng, Color, Place, UploadedFile   the value type of that name
// JSON      vexo::Json (or any QVariant that QJsonValue::fromVariant understands)
// Struct    a generated record (ConstantesStruct, FINANCEIRO...Struct)
// Enum      TipoOperacao or Statuscob
// TableRow  the row's field map, as vexo::Json or QVariantMap; read back by a builder
//
// A failed conversion writes "Error serializing parameter: ..." or "Error deserializing
// parameter: ..." to the diagnostic log and gives absent.

#include "kit/json.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>

namespace vexo {

enum class ParamType {
    Int,
    Double,
    String,
    Bool,
    DateTime,
    DateTimeRange,
    LatLng,
    Color,
    Place,
    UploadedFile,
    JSON,
    Struct,
    Enum,
    TableRow,
};

// What deserializeParam needs beyond the text for some kinds.
struct ParamHints
{
    // Enum: the enumeration expected (QMetaType::fromType<Statuscob>()).
    QMetaType enumType;
    // Struct and TableRow: builds the value from the decoded JSON object.
    std::function<QVariant(const Json &object)> build;
};

std::optional<QString> serializeParam(const QVariant &value, ParamType type);

QVariant deserializeParam(const std::optional<QString> &text, ParamType type,
                          const ParamHints &hints = {});

// One entry of a navigation's query.
struct QueryParam
{
    QString name;
    QVariant value;
    ParamType type;
};

// Serializes each entry with its kind and leaves out the ones that come out absent; the
// result is a navigation's query (name to text).
QVariantMap queryParams(std::initializer_list<QueryParam> params);

} // namespace vexo
