#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <string_view>

namespace engine {
class Dropdown;
}

namespace shell {

// The language drop-down of the settings: its entries in menu order.
class LanguageMenu : public engine::Component {
 public:
  engine::Ref<engine::Dropdown> dropdown;

  static constexpr std::array<const char*, 12> Codes{"EN", "FR", "JA", "ZH-CN", "ZH-TW", "KO",
                                                     "ID", "DE", "ES", "IT",    "PT",    "RU"};

  // Takes the drop-down of its object, selects the entry of the current
  // language (when listed) and logs the code.
  void Start() override;

  // Bound to the drop-down's change of selection: switches to the entry's
  // language and saves the current code under "Language" (no flush).
  static void SelectLanguage(int value);
  static int IndexOf(std::string_view code);
};

}  // namespace shell
