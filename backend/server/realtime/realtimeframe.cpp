/*
 * Converts Phoenix channel frames between WebSocket text and RealtimeFrame in either
 * serialization. decodeRealtimeFrame checks the frame's shape and field types, turns integer refs
 * into strings and replaces any non-object payload with an empty object. encodeRealtimeFrame
 * writes the array or object form back out.
 */
#include "realtime/realtimeframe.h"

namespace vexo::backend {

namespace {
// A ref may be absent (null), a string or an integer; floats, booleans, arrays and objects are
// refused.
bool isRef(const vexo::Json &value)
{
    return value.is_null() || value.is_string() || value.is_number_integer();
}

vexo::Json normalisedRef(const vexo::Json &value)
{
    // Integer refs become strings, so a client sending 7 gets "7" echoed back in replies.
    return value.is_number_integer() ? vexo::Json(std::to_string(value.get<long long>())) : value;
}
} // namespace

std::optional<RealtimeFrame> decodeRealtimeFrame(const QString &text, RealtimeVsn vsn)
{
    // Parsing does not throw; malformed text yields a value that is neither array nor object, so
    // the shape checks below reject it.
    const auto json = vexo::Json::parse(text.toStdString(), nullptr, false);
    RealtimeFrame frame;
    if (vsn == RealtimeVsn::V2) {
        if (!json.is_array() || json.size() != 5 || !isRef(json[0]) || !isRef(json[1]) || !json[2].is_string()
            || !json[3].is_string())
            return std::nullopt;
        frame.joinRef = normalisedRef(json[0]);
        frame.ref = normalisedRef(json[1]);
        frame.topic = json[2].get<std::string>();
        frame.event = json[3].get<std::string>();
        frame.payload = json[4];
    } else {
        if (!json.is_object() || !json.contains("topic") || !json["topic"].is_string() || !json.contains("event")
            || !json["event"].is_string())
            return std::nullopt;
        frame.topic = json["topic"].get<std::string>();
        frame.event = json["event"].get<std::string>();
        frame.payload = json.value("payload", vexo::Json::object());
        // A missing ref or join_ref reads as null, which isRef accepts.
        frame.ref = normalisedRef(json.value("ref", vexo::Json()));
        frame.joinRef = normalisedRef(json.value("join_ref", vexo::Json()));
        if (!isRef(frame.ref) || !isRef(frame.joinRef))
            return std::nullopt;
    }
    // Both serializations end here, so callers can always treat the payload as an object.
    if (!frame.payload.is_object())
        frame.payload = vexo::Json::object();
    return frame;
}

QString encodeRealtimeFrame(const RealtimeFrame &frame, RealtimeVsn vsn)
{
    vexo::Json json;
    if (vsn == RealtimeVsn::V2) {
        json = vexo::Json::array({frame.joinRef, frame.ref, frame.topic, frame.event, frame.payload});
    } else {
        // Vsn 1.0.0 frames leave joinRef out.
        json = {{"topic", frame.topic}, {"event", frame.event}, {"payload", frame.payload}, {"ref", frame.ref}};
    }
    return QString::fromStdString(json.dump());
}

} // namespace vexo::backend
