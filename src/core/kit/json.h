#pragma once
// The project's one JSON type. Ordered, so member order survives a round trip (request
// bodies and records are compared byte for byte); integers and floats stay distinct.

#include <nlohmann/json.hpp>

namespace vexo {
using Json = nlohmann::ordered_json;
}
