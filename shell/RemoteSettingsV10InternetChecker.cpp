#include "shell/RemoteSettingsV10InternetChecker.h"

#include "shell/QuenlooTavelle.h"

namespace shell {

RemoteSettingsV10InternetChecker RemoteSettingsV10InternetChecker::config{};

void RemoteSettingsV10InternetChecker::Fetch() {
  config = QuenlooTavelle::GetItemOrDefault<RemoteSettingsV10InternetChecker>();
}

}  // namespace shell
