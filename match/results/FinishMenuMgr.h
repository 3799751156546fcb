#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CloneMap;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace match {

class LoseScreen;
class WinFXMgr;
class WinScreen;

// The end of a match: the win screen or the lose screen. The match manager
// switches the menu on and calls Init with the result.
class FinishMenuMgr : public engine::Component {
 public:
  engine::Ref<WinScreen> winMenu;
  engine::Ref<LoseScreen> loseMenu;
  // The win screen's confetti (the match manager starts it with the win sound).
  engine::Ref<WinFXMgr> winFX;

  // Built hidden under `canvas`: the win screen with its dollar count,
  // confetti and CONTINUE button; the lose screen with RETRY and EXIT.
  static FinishMenuMgr& Build(engine::World& world, engine::Transform& canvas);
  // The match's retry popup, hidden: RESTART retries the level, KEEP PLAYING
  // closes it. A button that opens it carries an OpenRetryPopup.
  static engine::GameObject& BuildRetryPopup(engine::World& world, engine::Transform& canvas);
  // The small button that opens the retry popup during play, under `parent`
  // (the match's bar, so that it goes with it).
  static engine::Button& BuildRetryPopupButton(engine::World& world, engine::Transform& parent);

  // score: the won amount; 0 after a loss.
  void Init(bool isWin, std::int64_t score);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace match
