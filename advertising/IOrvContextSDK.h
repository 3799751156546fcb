#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace advertising {

// A map of context signals, by name.
using OrvContextSignals = nlohmann::ordered_json;

// The on-device context SDK as the advert library uses it. Signals asked for
// may come back on any thread.
class IOrvContextSDK {
 public:
  virtual ~IOrvContextSDK() = default;
  virtual void Initialize(std::uint32_t delay) = 0;
  virtual void GetSignals(const std::string& trigger, const std::string& adId,
                          std::function<void(const OrvContextSignals&)> callback) = 0;
  virtual OrvContextSignals GetLatestSignals() = 0;
};

}  // namespace advertising
