#pragma once

#include "shell/sdk/RemoteRecordReader.h"

#include <cstdint>

namespace advertising {

// The context signals' remote settings: whether to start the context SDK,
// and the delay it is started with.
struct OrvContextSDKConfiguration {
  static constexpr const char* RecordName = "OrvContextSDKConfiguration";
  static constexpr std::uint32_t DefaultDelay = 150;  // milliseconds

  bool enabled = true;
  std::uint32_t delay = DefaultDelay;

  void Read(const shell::RemoteRecordReader& reader) {
    reader.Field("enabled", enabled);
    reader.Field("delay", delay);
  }

  // The remote item when the service has one; else the defaults, with the
  // older item's values when that one is there.
  static OrvContextSDKConfiguration Load();
};

namespace Quenloo_ContextSDK {

// The older remote item of the same settings, still served to older builds.
struct ContextSDKConfiguration {
  static constexpr const char* RecordName = "ContextSDKConfiguration";

  bool enabled = true;
  std::uint32_t delay = OrvContextSDKConfiguration::DefaultDelay;

  void Read(const shell::RemoteRecordReader& reader) {
    reader.Field("enabled", enabled);
    reader.Field("delay", delay);
  }
};

}  // namespace Quenloo_ContextSDK

}  // namespace advertising
