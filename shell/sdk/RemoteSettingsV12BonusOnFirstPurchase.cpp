/*
 * Fetch starts from a fresh record, so a field the service leaves out goes back to its default.
 */
#include "shell/sdk/RemoteSettingsV12BonusOnFirstPurchase.h"

#include "shell/sdk/QuenlooTavelle.h"

namespace shell {

RemoteSettingsV12BonusOnFirstPurchase RemoteSettingsV12BonusOnFirstPurchase::config{};

void RemoteSettingsV12BonusOnFirstPurchase::Fetch() {
  config = QuenlooTavelle::GetItemOrDefault<RemoteSettingsV12BonusOnFirstPurchase>();
}

}  // namespace shell
