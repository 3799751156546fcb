#pragma once

#include "shell/sdk/RemoteRecordReader.h"

namespace shell {

// Remote switch, read once at start-up; false when the service supplies none.
class RemoteSettingsV15GrayVisual {
 public:
  static constexpr const char* RecordName = "RemoteSettingsV15GrayVisual";

  bool IsGrayVisualEnabled = false;

  void Read(const RemoteRecordReader& reader) { reader.Field("IsGrayVisualEnabled", IsGrayVisualEnabled); }

  // Stores the record the SDK holds for this type (a fresh one when none).
  static void Fetch();
  static const RemoteSettingsV15GrayVisual& GetConfig() { return config; }

  static RemoteSettingsV15GrayVisual config;
};

}  // namespace shell
