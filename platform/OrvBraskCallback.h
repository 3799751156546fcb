#pragma once

#include <string>

namespace platform {

// What the advert network's plug-in calls back with each event: one JSON
// object as text, on the plug-in's own thread.
class OrvBraskCallback {
 public:
  virtual ~OrvBraskCallback() = default;
  virtual void OnEvent(const std::string& eventJson) = 0;
};

}  // namespace platform
