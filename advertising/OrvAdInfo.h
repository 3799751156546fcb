#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace advertising {

// An advert as the network's event describes it; missing texts are empty,
// a missing or unreadable revenue is 0.
struct OrvAdInfo {
  std::string Name;
  std::string Id;
  std::string AdFormat;
  double Revenue = 0.0;
  std::string CreativeId;

  static OrvAdInfo From(const nlohmann::json& event);
  std::string ToString() const;
};

}  // namespace advertising
