#pragma once

#include "shell/sdk/RemoteRecordReader.h"

namespace shell {

// Remote switch, read once at start-up; false when the service supplies none.
class RemoteSettingsV10InternetChecker {
 public:
  static constexpr const char* RecordName = "RemoteSettingsV10InternetChecker";

  bool IsInternetCheckerEnabled = false;

  void Read(const RemoteRecordReader& reader) {
    reader.Field("IsInternetCheckerEnabled", IsInternetCheckerEnabled);
  }

  // Stores the record the SDK holds for this type (a fresh one when none).
  static void Fetch();
  static const RemoteSettingsV10InternetChecker& GetConfig() { return config; }

  static RemoteSettingsV10InternetChecker config;
};

}  // namespace shell
