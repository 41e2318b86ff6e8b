#pragma once
// The machinery shared by the generated records: each record lists its fields once (JSON
// key and member) and these templates derive reading, both map forms, equality, hashing
// and the text form from that list, so the records cannot drift apart.

#include "backend/schema/basestruct.h"
#include "kit/nav/scalartext.h"

#include <QHashFunctions>
#include <QString>

#include <optional>
#include <span>
#include <variant>

namespace vexo::record {

// One field of record R: its JSON key and the member that holds it.
template<class R> struct Field
{
    const char *key;
    std::variant<std::optional<qint64> R::*, std::optional<double> R::*,
                 std::optional<QString> R::*>
        member;
};

// Entry `key` of `map` as each kind, by castToType; absent when the key is missing or
// null. Integers accept a whole floating-point number; a mismatch throws TypeError naming
// the key.
std::optional<qint64> readInteger(const Json &map, const char *key);
std::optional<double> readDouble(const Json &map, const char *key);
std::optional<QString> readText(const Json &map, const char *key);

// Text form of one typed map value, and of a whole map: "{I_CODCLI: 12, S_CLIENTE: Ana}".
QString valueText(const Json &value);
QString mapText(const Json &map);

template<class R> R fromMap(const Json &map, std::span<const Field<R>> fields)
{
    R record;
    for (const Field<R> &f : fields) {
        std::visit(
            [&](auto member) {
                using Value = typename std::remove_reference_t<decltype(record.*member)>::value_type;
                if constexpr (std::is_same_v<Value, qint64>)
                    record.*member = readInteger(map, f.key);
                else if constexpr (std::is_same_v<Value, double>)
                    record.*member = readDouble(map, f.key);
                else
                    record.*member = readText(map, f.key);
            },
            f.member);
    }
    return record;
}

template<class R> Json toMap(const R &record, std::span<const Field<R>> fields)
{
    Json map = Json::object();
    for (const Field<R> &f : fields) {
        std::visit(
            [&](auto member) {
                const auto &value = record.*member;
                if (!value)
                    return;
                if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, QString>)
                    map[f.key] = value->toStdString();
                else
                    map[f.key] = *value;
            },
            f.member);
    }
    return map;
}

template<class R> Json toSerializableMap(const R &record, std::span<const Field<R>> fields)
{
    Json map = Json::object();
    for (const Field<R> &f : fields) {
        std::visit(
            [&](auto member) {
                const auto &value = record.*member;
                if (!value)
                    return;
                using Value = std::decay_t<decltype(*value)>;
                if constexpr (std::is_same_v<Value, qint64>)
                    map[f.key] = QString::number(*value).toStdString();
                else if constexpr (std::is_same_v<Value, double>)
                    map[f.key] = doubleToText(*value).toStdString();
                else
                    map[f.key] = value->toStdString();
            },
            f.member);
    }
    return map;
}

// Parses the text forms back: integers and numbers that do not parse stay absent.
std::optional<qint64> parseInteger(const Json &map, const char *key);
std::optional<double> parseDouble(const Json &map, const char *key);

template<class R> R fromSerializableMap(const Json &map, std::span<const Field<R>> fields)
{
    R record;
    for (const Field<R> &f : fields) {
        std::visit(
            [&](auto member) {
                using Value = typename std::remove_reference_t<decltype(record.*member)>::value_type;
                if constexpr (std::is_same_v<Value, qint64>)
                    record.*member = parseInteger(map, f.key);
                else if constexpr (std::is_same_v<Value, double>)
                    record.*member = parseDouble(map, f.key);
                else
                    record.*member = readText(map, f.key);
            },
            f.member);
    }
    return record;
}

// Equal when every field's getter value is equal: an absent field counts as its default
// (0, 0.0, ""), so absent and default compare equal.
template<class R> bool equal(const R &a, const R &b, std::span<const Field<R>> fields)
{
    for (const Field<R> &f : fields) {
        const bool same = std::visit(
            [&](auto member) {
                using Value = typename std::remove_reference_t<decltype(a.*member)>::value_type;
                return (a.*member).value_or(Value{}) == (b.*member).value_or(Value{});
            },
            f.member);
        if (!same)
            return false;
    }
    return true;
}

template<class R> size_t hash(const R &record, std::span<const Field<R>> fields, size_t seed)
{
    for (const Field<R> &f : fields) {
        std::visit(
            [&](auto member) {
                using Value = typename std::remove_reference_t<decltype(record.*member)>::value_type;
                seed = qHashMulti(seed, (record.*member).value_or(Value{}));
            },
            f.member);
    }
    return seed;
}

} // namespace vexo::record
