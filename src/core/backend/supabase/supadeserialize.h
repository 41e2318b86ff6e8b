#pragma once
// Decoding of one JSON value of a row into the kind a getter asks for. An absent value
// stays absent; a value of the wrong kind (text in a number column, a number read as a
// date-time) throws RowFieldError rather than turning into a default.
//
//  - integers: the number rounded to the nearest integer, halves away from zero;
//  - date-times: ISO 8601 text converted to local time; unreadable text gives absent;
//  - PostgresTime: PostgresTime::tryParse of the text;
//  - LatLng: an object (or text holding one) with "lat"/"latitude" and "lng"/"longitude"
//    numbers; anything else gives absent;
//  - Json: the value as it came.

#include "backend/schema/latlng.h"
#include "backend/supabase/postgrestime.h"
#include "kit/json.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

namespace vexo {

class RowFieldError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template<class T>
std::optional<T> supaDeserialize(const Json *value);

template<> std::optional<qint64> supaDeserialize<qint64>(const Json *value);
template<> std::optional<double> supaDeserialize<double>(const Json *value);
template<> std::optional<bool> supaDeserialize<bool>(const Json *value);
template<> std::optional<QString> supaDeserialize<QString>(const Json *value);
template<> std::optional<QDateTime> supaDeserialize<QDateTime>(const Json *value);
template<> std::optional<PostgresTime> supaDeserialize<PostgresTime>(const Json *value);
template<> std::optional<LatLng> supaDeserialize<LatLng>(const Json *value);
template<> std::optional<Json> supaDeserialize<Json>(const Json *value);

} // namespace vexo
