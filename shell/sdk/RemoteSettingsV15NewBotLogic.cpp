/*
 * Fills the bot logic switch; references taken earlier from GetConfig see what Fetch assigns.
 */
#include "shell/sdk/RemoteSettingsV15NewBotLogic.h"

#include "shell/sdk/QuenlooTavelle.h"

namespace shell {

RemoteSettingsV15NewBotLogic RemoteSettingsV15NewBotLogic::config{};

void RemoteSettingsV15NewBotLogic::Fetch() {
  config = QuenlooTavelle::GetItemOrDefault<RemoteSettingsV15NewBotLogic>();
}

}  // namespace shell
