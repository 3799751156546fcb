#pragma once

#include "shell/sdk/RemoteRecordReader.h"

namespace shell {

// Remote switch, read once at start-up; false when the service supplies none.
class RemoteSettingsV15NewBotLogic {
 public:
  static constexpr const char* RecordName = "RemoteSettingsV15NewBotLogic";

  bool IsNewBotLogic = false;

  void Read(const RemoteRecordReader& reader) { reader.Field("IsNewBotLogic", IsNewBotLogic); }

  // Stores the record the SDK holds for this type (a fresh one when none).
  static void Fetch();
  static const RemoteSettingsV15NewBotLogic& GetConfig() { return config; }

  static RemoteSettingsV15NewBotLogic config;
};

}  // namespace shell
