#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "online/RatingState.h"

namespace engine {
class CloneMap;
class Image;
class Label;
}  // namespace engine

namespace online {

// The rating badge: the rank's name and how full the current level is. It
// shows where a result left the rating; the point-by-point animation of a
// change is not built yet, so an animated transition lands at once too.
class StatsVisual : public engine::Component {
 public:
  engine::Ref<engine::Image> progressImg;
  engine::Ref<engine::Label> ratingText;

  void Apply(const RatingTransition& transition);
  void SetInstant(const RatingState& state);
  // The state the badge shows now.
  const RatingState& Shown() const { return _shown; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  RatingState _shown;
};

}  // namespace online
