#pragma once

#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace match {

// The short flying "+N%" text over a piece that added its bonus, with the
// piece kind's name beneath it in the old piece system.
class ExtraScore : public engine::Component {
 public:
  // Both texts stay a second, then fade out in half a second.
  static constexpr float FadeDelaySeconds = 1.0f;
  static constexpr float FadeSeconds = 0.5f;

  engine::Ref<engine::TextMesh> extraScoreText;
  engine::Ref<engine::TextMesh> extraText;

  // chessType: Knight 0 .. King 4; score: the bonus percentage.
  void SetExtraScore(int chessType, int score, bool isNewChesSystem);
  // "Chess." and the kind's lower-case name: "Chess.queen".
  static std::string KindKey(int chessType);

  static ExtraScore& Build(engine::World& world, engine::Transform* parent);
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  static void FadeOutLater(engine::TextMesh& text);
};

}  // namespace match
