#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
}
namespace shell {
class PartsPool;
}

namespace match {

// The confetti of a win: 200 pieces from the two lower corners.
class WinFXMgr : public engine::Component {
 public:
  static constexpr int PiecesPerCorner = 100;
  static constexpr float CornerX = 800.0f;
  static constexpr float CornerY = -800.0f;

  engine::Ref<shell::PartsPool> finishAnimationParts;

  // Recalls every piece of an earlier win, then sends out a new burst.
  void Init();

  void Awake() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void Burst(float x, int dir);
};

}  // namespace match
