/*
 * Converts parameter values between QVariant and their route text according to ParamType, with one
 * case per kind in the private serialize and deserialize. Those helpers throw ParamError through
 * fail on bad input. serializeParam and deserializeParam catch any std::exception, log it under
 * lcParams and return absent. Scalars use the scalartext forms, while Place, UploadedFile, JSON,
 * Struct and TableRow travel as JSON text built with Json. queryParams runs serializeParam over a
 * list of entries to build a navigation query.
 */
#include "kit/nav/paramtype.h"

#include "backend/schema/datetimerange.h"
#include "backend/schema/enums.h"
#include "backend/schema/place.h"
#include "backend/schema/structvariant.h"
#include "backend/schema/uploadedfile.h"
#include "kit/nav/color.h"
#include "kit/nav/scalartext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QStringList>

#include <stdexcept>

// The warnings from serializeParam and deserializeParam go to this category, so Qt logging rules
// can filter them by this name.
Q_LOGGING_CATEGORY(lcParams, "vexo.nav.params")

namespace vexo {
namespace {

// A conversion that cannot be done; the message says why.
struct ParamError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const QString &why)
{
    // The message is stored as UTF-8 bytes, and the catch blocks decode what() with fromUtf8, so
    // non-ASCII text in a message survives.
    throw ParamError(why.toStdString());
}

// Dates outside this span (±100,000,000 days around the epoch) are not valid instants.
constexpr qint64 kMaxEpochMs = 8'640'000'000'000'000;

template<class T> const T &expect(const QVariant &value, const char *kind)
{
    // The stored type must match exactly and no conversion is tried, so an int QVariant given for
    // Double fails with "expected double, got int". The returned reference points into the
    // variant's storage and lives only as long as `value`.
    if (value.metaType() != QMetaType::fromType<T>())
        fail(QStringLiteral("expected %1, got %2").arg(QLatin1String(kind),
                                                     QLatin1String(value.metaType().name())));
    return *static_cast<const T *>(value.constData());
}

bool isIntegerType(QMetaType type)
{
    // Only these eight types count as integers. bool and the char types are not among them, so a
    // bool QVariant fails as Int.
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString jsonText(const Json &json)
{
    return QString::fromStdString(json.dump());
}

Json parseJson(const QString &text)
{
    try {
        // A parse error from the library becomes a ParamError carrying the parser's message.
        return Json::parse(text.toStdString());
    } catch (const Json::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
}

Json parseJsonObject(const QString &text)
{
    Json json = parseJson(text);
    // readPlace and readUploadedFile look up members, so an array or scalar fails here with its
    // type name, e.g. "expected a JSON object, got array".
    if (!json.is_object())
        fail(QStringLiteral("expected a JSON object, got %1").arg(QLatin1String(json.type_name())));
    return json;
}

QString latLngText(const LatLng &p)
{
    // Each coordinate uses doubleToText's form, e.g. latitude 1.5 and longitude -2 give
    // "1.5,-2.0".
    return doubleToText(p.latitude) + QLatin1Char(',') + doubleToText(p.longitude);
}

std::optional<LatLng> readLatLng(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Text without exactly one comma, e.g. "1,2,3", is absent rather than an error. Two parts that
    // are not both numbers, e.g. "a,2", throw instead. deserialize turns absent into a silent
    // invalid value, and readPlace turns it into a failure.
    if (parts.size() != 2)
        return std::nullopt;
    const auto lat = parseDoubleText(parts[0]);
    const auto lng = parseDoubleText(parts[1]);
    if (!lat || !lng)
        fail(QStringLiteral("not a latitude and longitude: %1").arg(text));
    return LatLng(*lat, *lng);
}

QDateTime readInstant(qint64 ms)
{
    // Values outside ±kMaxEpochMs fail with the number in the message before QDateTime sees them.
    if (ms < -kMaxEpochMs || ms > kMaxEpochMs)
        fail(QStringLiteral("milliseconds out of range: %1").arg(ms));
    return QDateTime::fromMSecsSinceEpoch(ms);
}

qint64 instantMs(const QDateTime &dt)
{
    // An invalid QDateTime has no instant to write, so it is rejected instead of being encoded.
    if (!dt.isValid())
        fail(QStringLiteral("invalid date-time"));
    return dt.toMSecsSinceEpoch();
}

Json optionalNumber(const std::optional<double> &value)
{
    // Absent becomes JSON null, which optionalMember reads back as absent.
    return value ? Json(*value) : Json(nullptr);
}

// Reads an optional member of the kind `check` accepts; null or missing give absent.
template<class T>
std::optional<T> optionalMember(const Json &object, const char *key, bool (Json::*check)() const)
{
    const auto it = object.find(key);
    // Missing and null both give absent. A present member of another kind, e.g. "height": "10"
    // where is_number is asked, fails and names the key.
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!((*it).*check)())
        fail(QStringLiteral("\"%1\" has the wrong type").arg(QLatin1String(key)));
    return it->get<T>();
}

QString textMember(const Json &object, const char *key)
{
    const auto value = optionalMember<std::string>(object, key, &Json::is_string);
    // Missing or null members read as an empty QString; only a non-string value fails.
    return value ? QString::fromStdString(*value) : QString();
}

QString placeText(const Place &p)
{
    // The position is one "lat,lng" string, the same text a LatLng parameter uses, not a nested
    // object. Every member is written, even when empty.
    Json json = {{"latLng", latLngText(p.latLng).toStdString()},
                 {"name", p.name.toStdString()},
                 {"address", p.address.toStdString()},
                 {"city", p.city.toStdString()},
                 {"state", p.state.toStdString()},
                 {"country", p.country.toStdString()},
                 {"zipCode", p.zipCode.toStdString()}};
    return jsonText(json);
}

Place readPlace(const QString &text)
{
    const Json json = parseJsonObject(text);
    Place p;
    // latLng is optional: without it the Place keeps its default position, but a value that is not
    // "lat,lng" text fails.
    if (json.contains("latLng")) {
        const auto latLng = readLatLng(textMember(json, "latLng"));
        if (!latLng)
            fail(QStringLiteral("\"latLng\" is not a latitude and longitude"));
        p.latLng = *latLng;
    }
    p.name = textMember(json, "name");
    p.address = textMember(json, "address");
    p.city = textMember(json, "city");
    p.state = textMember(json, "state");
    p.country = textMember(json, "country");
    p.zipCode = textMember(json, "zipCode");
    return p;
}

QString uploadedFileText(const UploadedFile &f)
{
    Json bytes = Json::array();
    // Each byte goes through unsigned char, so the char -1 is written as 255 and passes
    // readUploadedFile's 0–255 check.
    for (char c : f.bytes)
        bytes.push_back(int(static_cast<unsigned char>(c)));
    Json json = {{"name", f.name.toStdString()},
                 {"bytes", std::move(bytes)},
                 {"height", optionalNumber(f.height)},
                 {"width", optionalNumber(f.width)},
                 {"blurHash", f.blurHash ? Json(f.blurHash->toStdString()) : Json(nullptr)}};
    return jsonText(json);
}

UploadedFile readUploadedFile(const QString &text)
{
    const Json json = parseJsonObject(text);
    UploadedFile f;
    f.name = textMember(json, "name");
    const auto bytes = json.find("bytes");
    // Missing or null bytes leave the file's bytes empty; any other non-array value fails.
    if (bytes != json.end() && !bytes->is_null()) {
        if (!bytes->is_array())
            fail(QStringLiteral("\"bytes\" is not a list"));
        f.bytes.reserve(qsizetype(bytes->size()));
        for (const Json &b : *bytes) {
            // Each entry must be a JSON integer from 0 to 255. Values such as 256, -1 or 1.5 fail
            // with the offending value shown, e.g. "... not a byte: 256".
            if (!b.is_number_integer() || b.get<qint64>() < 0 || b.get<qint64>() > 255)
                fail(QStringLiteral("\"bytes\" holds a value that is not a byte: %1")
                         .arg(jsonText(b)));
            f.bytes.append(char(b.get<int>()));
        }
    }
    f.height = optionalMember<double>(json, "height", &Json::is_number);
    f.width = optionalMember<double>(json, "width", &Json::is_number);
    if (const auto hash = optionalMember<std::string>(json, "blurHash", &Json::is_string))
        f.blurHash = QString::fromStdString(*hash);
    return f;
}

Json jsonOf(const QVariant &value)
{
    // A Json already held in the variant is returned as it stands, without the QJsonValue round
    // trip.
    if (value.metaType() == QMetaType::fromType<Json>())
        return *static_cast<const Json *>(value.constData());
    // QJsonValue::fromVariant gives Undefined for types it cannot map, and that becomes an error
    // naming the type.
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isUndefined())
        fail(QStringLiteral("cannot encode %1 as JSON").arg(QLatin1String(value.metaType().name())));
    // Wrapped in an array so scalars pass through QJsonDocument too.
    const QByteArray text = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    // Reparsing the compact text turns the Qt JSON value into a Json; at(0) takes the single
    // wrapped element.
    return Json::parse(text.toStdString()).at(0);
}

QString enumText(const QVariant &value)
{
    // Only these two enumerations are known; a value of any other type fails.
    if (value.metaType() == QMetaType::fromType<TipoOperacao>())
        return enumName(value.value<TipoOperacao>());
    if (value.metaType() == QMetaType::fromType<Statuscob>())
        return enumName(value.value<Statuscob>());
    fail(QStringLiteral("expected an enumeration, got %1").arg(QLatin1String(value.metaType().name())));
}

QVariant readEnum(const QString &text, QMetaType expected)
{
    // An unknown name, or an expected type other than these two, gives an invalid QVariant with no
    // log entry.
    if (expected == QMetaType::fromType<TipoOperacao>()) {
        if (const auto v = enumFromName<TipoOperacao>(text))
            return QVariant::fromValue(*v);
    } else if (expected == QMetaType::fromType<Statuscob>()) {
        if (const auto v = enumFromName<Statuscob>(text))
            return QVariant::fromValue(*v);
    }
    return {};
}

std::optional<QString> serialize(const QVariant &value, ParamType type)
{
    switch (type) {
    case ParamType::Int:
        if (!isIntegerType(value.metaType()))
            fail(QStringLiteral("expected an integer, got %1").arg(QLatin1String(value.metaType().name())));
        // Unsigned 64-bit values are read unsigned so those above the qint64 maximum print as
        // their own digits, e.g. 18446744073709551615.
        return value.metaType().id() == QMetaType::ULongLong
                   ? QString::number(value.toULongLong())
                   : QString::number(value.toLongLong());
    case ParamType::Double:
        return doubleToText(expect<double>(value, "double"));
    case ParamType::String:
        return expect<QString>(value, "QString");
    case ParamType::Bool:
        return expect<bool>(value, "bool") ? QStringLiteral("true") : QStringLiteral("false");
    case ParamType::DateTime:
        return QString::number(instantMs(expect<QDateTime>(value, "QDateTime")));
    case ParamType::DateTimeRange: {
        const auto &range = expect<DateTimeRange>(value, "DateTimeRange");
        // The range is written as "start|end" in milliseconds since the epoch, e.g. "0|60000" for
        // one minute from the epoch; deserialize splits on the same bar.
        return QString::number(instantMs(range.start)) + QLatin1Char('|')
             + QString::number(instantMs(range.end));
    }
    case ParamType::LatLng:
        return latLngText(expect<LatLng>(value, "LatLng"));
    case ParamType::Color:
        return expect<Color>(value, "Color").toCss();
    case ParamType::Place:
        return placeText(expect<Place>(value, "Place"));
    case ParamType::UploadedFile:
        return uploadedFileText(expect<UploadedFile>(value, "UploadedFile"));
    case ParamType::JSON:
        return jsonText(jsonOf(value));
    case ParamType::Struct:
        // When structIn finds a record in the variant, the record's own serialize gives the text;
        // otherwise the conversion fails.
        if (const BaseStruct *record = structIn(value))
            return record->serialize();
        fail(QStringLiteral("expected a record, got %1").arg(QLatin1String(value.metaType().name())));
    case ParamType::Enum:
        return enumText(value);
    case ParamType::TableRow: {
        // The row may be a Json or a QVariantMap, since jsonOf takes both; anything but an object,
        // e.g. a list, fails.
        const Json fields = jsonOf(value);
        if (!fields.is_object())
            fail(QStringLiteral("expected a row's field map"));
        return jsonText(fields);
    }
    }
    // Reached only for a value outside the ParamType enumerators, because every case above returns
    // or throws.
    return std::nullopt;
}

QVariant deserialize(const QString &text, ParamType type, const ParamHints &hints)
{
    switch (type) {
    case ParamType::Int:
        // Unparseable text gives absent with no log entry, unlike Double, which fails and logs.
        if (const auto v = parseIntegerText(text))
            return QVariant::fromValue(*v);
        return {};
    case ParamType::Double:
        if (const auto v = parseDoubleText(text))
            return *v;
        fail(QStringLiteral("not a number: %1").arg(text));
    case ParamType::String:
        return text;
    case ParamType::Bool:
        // Only the exact text "true" reads as true. Any other text, including "True" and "1",
        // reads as false, not as absent.
        return text == QLatin1String("true");
    case ParamType::DateTime:
        // The text is milliseconds since the epoch, e.g. "0" reads as the epoch. Non-integer text
        // is absent, and out-of-span values fail in readInstant.
        if (const auto ms = parseIntegerText(text))
            return readInstant(*ms);
        return {};
    case ParamType::DateTimeRange: {
        const QStringList parts = text.split(QLatin1Char('|'));
        // Text without exactly one bar is absent. Text with one bar but non-integer halves, e.g.
        // "a|5", fails and logs.
        if (parts.size() != 2)
            return {};
        const auto start = parseIntegerText(parts[0]);
        const auto end = parseIntegerText(parts[1]);
        if (!start || !end)
            fail(QStringLiteral("not a range of milliseconds: %1").arg(text));
        return QVariant::fromValue(DateTimeRange{readInstant(*start), readInstant(*end)});
    }
    case ParamType::LatLng:
        if (const auto p = readLatLng(text))
            return QVariant::fromValue(*p);
        return {};
    case ParamType::Color:
        if (const auto c = Color::fromCss(text))
            return QVariant::fromValue(*c);
        fail(QStringLiteral("not a CSS colour: %1").arg(text));
    case ParamType::Place:
        return QVariant::fromValue(readPlace(text));
    case ParamType::UploadedFile:
        return QVariant::fromValue(readUploadedFile(text));
    case ParamType::JSON:
        // Any well-formed JSON text is accepted here, object or not; only malformed text fails.
        return QVariant::fromValue(parseJson(text));
    case ParamType::Struct:
    case ParamType::TableRow: {
        // Without a builder nothing can make the value, so the result is absent.
        if (!hints.build)
            return {};
        Json object = parseJson(text);
        // The text "null" is treated as an empty object and is still passed to the builder.
        if (object.is_null())
            object = Json::object();
        if (!object.is_object())
            fail(QStringLiteral("expected a JSON object, got %1").arg(QLatin1String(object.type_name())));
        return hints.build(object);
    }
    case ParamType::Enum:
        return readEnum(text, hints.enumType);
    }
    // As in serialize, only a ParamType outside the enumerators lands here.
    return {};
}

} // namespace

std::optional<QString> serializeParam(const QVariant &value, ParamType type)
{
    // An invalid or null QVariant is absent without a log entry; only conversion errors are
    // logged.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    try {
        return serialize(value, type);
    } catch (const std::exception &e) {
        qCWarning(lcParams).noquote() << "Error serializing parameter:" << QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

QVariant deserializeParam(const std::optional<QString> &text, ParamType type, const ParamHints &hints)
{
    // No text means no parameter, so the result is absent with no log entry.
    if (!text)
        return {};
    try {
        return deserialize(*text, type, hints);
    } catch (const std::exception &e) {
        qCWarning(lcParams).noquote() << "Error deserializing parameter:" << QString::fromUtf8(e.what());
        return {};
    }
}

QVariantMap queryParams(std::initializer_list<QueryParam> params)
{
    QVariantMap query;
    for (const QueryParam &p : params) {
        // Absent results are dropped, so the query holds only names with text. A repeated name
        // keeps the later entry's text, because insert replaces.
        if (const auto text = serializeParam(p.value, p.type))
            query.insert(p.name, *text);
    }
    return query;
}

} // namespace vexo
