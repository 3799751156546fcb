/*
 * Ties a drop-down to the current language: Start fills and preselects it, then listens for
 * changes, and SelectLanguage turns the chosen position into a code, switches Localization to it
 * and stores the result. Position and code are linked only by the order of Codes, so entries
 * already in the drop-down must follow that order.
 */
#include "shell/localisation/LanguageMenu.h"

#include "shell/localisation/Localization.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Dropdown.h"

#include <string>
#include <vector>

namespace shell {

int LanguageMenu::IndexOf(std::string_view code) {
  for (std::size_t i = 0; i < Codes.size(); ++i) {
    if (code == Codes[i]) return static_cast<int>(i);
  }
  return -1;
}

void LanguageMenu::Start() {
  dropdown = GetComponent<engine::Dropdown>();
  const std::string code = Localization::LanguageCode();
  if (dropdown) {
    if (dropdown->options().empty())
      dropdown->AddOptions(std::vector<std::string>(Codes.begin(), Codes.end()));
    // A code outside the list, such as "HE", gives -1 and leaves the selection alone. Setting the
    // value without notification keeps Start from saving a choice the player did not make.
    if (const int index = IndexOf(code); index >= 0) dropdown->SetValueWithoutNotify(index);
    dropdown->onValueChanged.AddListener([](int value) { SelectLanguage(value); }, this);
  }
  engine::Log::Info(code, "LanguageMenu");
}

// A value outside the list switches nothing, but the current code is still stored.
void LanguageMenu::SelectLanguage(int value) {
  if (value >= 0 && value < static_cast<int>(Codes.size()))
    Localization::SetLanguage(Codes[static_cast<std::size_t>(value)]);
  // Saved values: the store takes every write and reports a failed save to the player itself.
  engine::PlayerPrefs::SetString("Language", Localization::LanguageCode()).IgnoreError();
}

}  // namespace shell
