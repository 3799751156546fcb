#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace shell {

// Demo component for trying the translations: forces a language on every
// label of the scene without touching the player's saved choice.
class LocalizationTest : public engine::Component {
 public:
  void SwitchLanguage(const std::string& languageCode);
};

}  // namespace shell
