#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
class Image;
class Label;
}  // namespace engine

namespace online {

// The win-streak tag on the badge: "x3" with the streak's picture, hidden at no streak.
class OnlineStrike : public engine::Component {
 public:
  engine::Ref<engine::Label> strikeText;
  engine::Ref<engine::Image> strikeImage;
  std::vector<std::string> strikeSprites;

  void UpdateStreak(int streak);
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace online
