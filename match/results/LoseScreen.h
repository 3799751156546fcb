#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
}
namespace online {
class StatsVisual;
}

namespace match {

// The lose screen. With a rating badge, a lost online (or fake-online) match
// costs rating and the badge shows it; a lost bot match never touches the rating.
class LoseScreen : public engine::Component {
 public:
  engine::Ref<online::StatsVisual> statsVisual;

  void Show();

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace match
