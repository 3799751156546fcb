#pragma once

#include <string_view>
#include <vector>

#include "base/Result.h"
#include "shell/BoosterType.h"
#include "shell/analytics/ItemNameType.h"

namespace progression {

// The booster bar as the designers tune it, from assets/boosters.json:
//   {"buttons": [{"type": "AdditionalMove", "unlockLevel": 3}, ...,
//                {"type": "Hammer", "unlockLevel": 12, "price": 5, "item": "BoosterBlock"}]}
// "price" and "item" count for the hammer only; the other boosters take
// theirs from the in-match settings.
struct BoosterButtonSettings {
  struct Button {
    shell::BoosterType type = shell::BoosterType::AdditionalMove;
    int unlockLevel = 1;
    int price = 5;
    shell::ItemNameType item = shell::ItemNameType::BoosterBlock;
  };
  std::vector<Button> buttons;

  static constexpr const char* ResourceName = "boosters";

  // The four boosters at the levels the shipped file gives them.
  static BoosterButtonSettings Defaults();
  // Errors name the file and the field.
  static base::Result<BoosterButtonSettings> Parse(std::string_view json);
  // The shipped file, or the defaults with the error logged.
  static BoosterButtonSettings Load();
};

}  // namespace progression
