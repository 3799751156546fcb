#include "progression/cards/BoxSettingsFile.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/Transform.h"

namespace progression {

GiftBoxSettings LoadGiftBoxSettings() {
  const auto text = engine::Resources::LoadText(GiftBoxSettings::ResourceName);
  if (!text) {
    engine::Log::Error(text.error().message + "; the gift boxes keep their defaults", "GiftBox");
    return GiftBoxSettings::Defaults();
  }
  auto settings = GiftBoxSettings::Parse(text.value());
  if (!settings) {
    engine::Log::Error(settings.error().message + "; the gift boxes keep their defaults", "GiftBox");
    return GiftBoxSettings::Defaults();
  }
  return std::move(settings).value();
}

}  // namespace progression
