#pragma once

#include "shell/sdk/RemoteRecordReader.h"

namespace shell {

// Remote switch, read once at start-up; false when the service supplies none.
class RemoteSettingsV15MoneyBox {
 public:
  static constexpr const char* RecordName = "RemoteSettingsV15MoneyBox";

  bool IsNewMoneyBoxEnabled = false;

  void Read(const RemoteRecordReader& reader) { reader.Field("IsNewMoneyBoxEnabled", IsNewMoneyBoxEnabled); }

  // Stores the record the SDK holds for this type (a fresh one when none).
  static void Fetch();
  static const RemoteSettingsV15MoneyBox& GetConfig() { return config; }

  static RemoteSettingsV15MoneyBox config;
};

}  // namespace shell
