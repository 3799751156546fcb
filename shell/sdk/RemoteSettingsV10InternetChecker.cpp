/*
 * Keeps one shared copy of the switch, which holds its default until Fetch replaces the whole
 * record.
 */
#include "shell/sdk/RemoteSettingsV10InternetChecker.h"

#include "shell/sdk/QuenlooTavelle.h"

namespace shell {

RemoteSettingsV10InternetChecker RemoteSettingsV10InternetChecker::config{};

void RemoteSettingsV10InternetChecker::Fetch() {
  config = QuenlooTavelle::GetItemOrDefault<RemoteSettingsV10InternetChecker>();
}

}  // namespace shell
