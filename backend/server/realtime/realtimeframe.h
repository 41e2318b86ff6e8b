#pragma once
// Phoenix channel frames in the two serializations clients speak: vsn 1.0.0 (a JSON
// object {topic, event, payload, ref[, join_ref]}) and vsn 2.0.0 (a JSON array
// [join_ref, ref, topic, event, payload]); text frames only.

#include "kit/json.h"

#include <QString>

#include <optional>

namespace vexo::backend {

struct RealtimeFrame {
    vexo::Json joinRef;  ///< string or null
    vexo::Json ref;      ///< string or null
    std::string topic;
    std::string event;
    vexo::Json payload = vexo::Json::object();
};

enum class RealtimeVsn { V1, V2 };

/// Parses a client frame; nullopt for anything that is not a well-formed frame.
std::optional<RealtimeFrame> decodeRealtimeFrame(const QString &text, RealtimeVsn vsn);

/// Encodes a server frame. vsn 1.0.0 frames carry no join_ref, as the server did then.
QString encodeRealtimeFrame(const RealtimeFrame &frame, RealtimeVsn vsn);

} // namespace vexo::backend
