/*
 * Holds the shared money box switch: false from static initialisation until Fetch overwrites the
 * record whole.
 */
#include "shell/sdk/RemoteSettingsV15MoneyBox.h"

#include "shell/sdk/QuenlooTavelle.h"

namespace shell {

RemoteSettingsV15MoneyBox RemoteSettingsV15MoneyBox::config{};

void RemoteSettingsV15MoneyBox::Fetch() {
  config = QuenlooTavelle::GetItemOrDefault<RemoteSettingsV15MoneyBox>();
}

}  // namespace shell
