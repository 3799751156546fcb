#include "shell/RemoteSettingsV15NewBotLogic.h"

#include "shell/QuenlooTavelle.h"

namespace shell {

RemoteSettingsV15NewBotLogic RemoteSettingsV15NewBotLogic::config{};

void RemoteSettingsV15NewBotLogic::Fetch() {
  config = QuenlooTavelle::GetItemOrDefault<RemoteSettingsV15NewBotLogic>();
}

}  // namespace shell
