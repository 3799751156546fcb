/*
 * Each Fetch overwrites the shared config with the SDK's record, or with defaults when there is
 * none.
 */
#include "shell/sdk/RemoteSettingsV15GrayVisual.h"

#include "shell/sdk/QuenlooTavelle.h"

namespace shell {

RemoteSettingsV15GrayVisual RemoteSettingsV15GrayVisual::config{};

void RemoteSettingsV15GrayVisual::Fetch() {
  config = QuenlooTavelle::GetItemOrDefault<RemoteSettingsV15GrayVisual>();
}

}  // namespace shell
