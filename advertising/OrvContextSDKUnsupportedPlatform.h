#pragma once

#include "advertising/IOrvContextSDK.h"

namespace advertising {

// The context SDK where the platform has none (this build): it starts
// nothing, never calls back and has no signals.
class OrvContextSDKUnsupportedPlatform : public IOrvContextSDK {
 public:
  static constexpr bool IsInitialized = false;
  static constexpr const char* ContextSDKVersion = "";

  void Initialize(std::uint32_t) override {}
  void GetSignals(const std::string&, const std::string&,
                  std::function<void(const OrvContextSignals&)>) override {}
  OrvContextSignals GetLatestSignals() override { return OrvContextSignals::object(); }
};

}  // namespace advertising
