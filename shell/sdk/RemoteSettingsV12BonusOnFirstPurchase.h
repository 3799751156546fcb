#pragma once

#include "shell/sdk/RemoteRecordReader.h"

namespace shell {

// Remote switch, read once at start-up; false when the service supplies none.
class RemoteSettingsV12BonusOnFirstPurchase {
 public:
  static constexpr const char* RecordName = "RemoteSettingsV12BonusOnFirstPurchase";

  bool IsBonusOnFirstPurchaseEnabled = false;

  void Read(const RemoteRecordReader& reader) {
    reader.Field("IsBonusOnFirstPurchaseEnabled", IsBonusOnFirstPurchaseEnabled);
  }

  // Stores the record the SDK holds for this type (a fresh one when none).
  static void Fetch();
  static const RemoteSettingsV12BonusOnFirstPurchase& GetConfig() { return config; }

  static RemoteSettingsV12BonusOnFirstPurchase config;
};

}  // namespace shell
