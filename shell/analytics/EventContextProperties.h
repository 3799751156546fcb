#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace shell {

// Context properties of an analytics event: text keys to any value.
using EventContextProperties = std::map<std::string, nlohmann::json>;

}  // namespace shell
