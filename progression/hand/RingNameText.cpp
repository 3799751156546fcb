#include "progression/hand/RingNameText.h"

#include "engine/text/TextFormat.h"
#include "shell/SceneServices.h"

namespace progression {

std::string RingNameText(Ring ring) {
  const auto name = [](const char* kind, int level, int max) {
    if (level < 0 || level > max) return std::string();
    return shell::SceneServices::Translate(std::string("Ring.") + kind + "." + std::to_string(level));
  };
  return engine::TextFormat::Format(shell::SceneServices::Translate("Ring.name"),
                                    name("metal", ring.metal, RingLevels::MaxMetal),
                                    name("gem", ring.gem, RingLevels::MaxGem));
}

}  // namespace progression
