#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace progression {

class NewRingGameContainer;

// The collectible rings' counters at the hand screen's right edge. Counting a piece
// shows that ring's counter alone and slides it 250 units in for two seconds.
class NewRingsBarMgr : public engine::Component {
 public:
  static constexpr float SlideDistance = 250.0f;
  static constexpr float SlideSeconds = 0.4f;
  static constexpr float HoldSeconds = 2.0f;

  std::vector<engine::Ref<NewRingGameContainer>> ringContainers;
  float _initialX = 0.0f;

  // Remembers where the counters rest.
  void Init();
  // Counts one piece of `ringId` when a counter shows that ring; else hides every
  // counter and counts nothing. Returns whether it counted.
  bool Inc(int ringId);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression
