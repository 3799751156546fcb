#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app::testing {

// One analytics record a playthrough must have sent: its event name, an optional
// field that tells it apart from its namesakes (an item transaction's placement),
// and the context keys it carries.
struct ExpectedEvent {
  std::string event;
  std::string placement;  // empty: any
  std::vector<std::string> keys;
};

// The analytics lines the game appended to its data folder, oldest first.
inline std::vector<nlohmann::json> ReadAnalytics(const std::string& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object()) events.push_back(std::move(event));
  }
  return events;
}

// True when `json` holds `path` ("a/b": key b inside object a).
inline bool HoldsKey(const nlohmann::json& json, const std::string& path) {
  const nlohmann::json* at = &json;
  std::size_t from = 0;
  while (true) {
    const std::size_t slash = path.find('/', from);
    const std::string key = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    if (!at->is_object() || !at->contains(key)) return false;
    at = &(*at)[key];
    if (slash == std::string::npos) return true;
    from = slash + 1;
  }
}

// What is missing from `events` of `expected`: one line per record not sent, or sent
// without one of its keys.
inline std::vector<std::string> MissingEvents(const std::vector<nlohmann::json>& events,
                                              const std::vector<ExpectedEvent>& expected) {
  std::vector<std::string> missing;
  for (const ExpectedEvent& want : expected) {
    const nlohmann::json* found = nullptr;
    for (const nlohmann::json& event : events) {
      if (event.value("event", "") != want.event) continue;
      if (!want.placement.empty() && event.value("placement", "") != want.placement) continue;
      found = &event;
      break;
    }
    const std::string name = want.event + (want.placement.empty() ? "" : " (" + want.placement + ")");
    if (found == nullptr) {
      missing.push_back(name + ": not sent");
      continue;
    }
    for (const std::string& key : want.keys)
      if (!HoldsKey(*found, key)) missing.push_back(name + ": no \"" + key + "\"");
  }
  return missing;
}

}  // namespace app::testing
