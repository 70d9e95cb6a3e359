#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Content files keep their keys in file order, so that problems are reported in the order
// a designer reads them.
using Json = nlohmann::ordered_json;

// "a string", "an array", ... for messages about a value of the wrong kind.
std::string JsonKindName(const Json& value);

}  // namespace engine
