#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
}

namespace progression {

// One level badge of the strip: coloured complete or not, bigger for the
// boss level, pulsing (two beats a second) while it is the player's level.
class LevelsOutputLevel : public engine::Component {
 public:
  engine::Ref<engine::Label> levelOutput;
  engine::Color completeColor = engine::Color::FromBytes(47, 174, 79);
  engine::Color incompleteColor = engine::Color::FromBytes(58, 63, 107);

  void Init(int level, bool isComplete, bool isFinal);
  void SetActive();
  bool IsActive() const { return _isActive; }

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  bool _isActive = false;
  engine::Vector3 _intialScale{1, 1, 1};
  float _tl = 0;
};

}  // namespace progression
