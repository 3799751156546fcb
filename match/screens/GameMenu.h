#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace progression {
class BoosterButton;
}

namespace match {

class AdBreak;

// The in-match bar: the booster buttons (in the old or the new look) and the
// advert break. The match shows it when it starts and after a revive, hides
// it at the finish, and shows and hides its buttons with the turns.
class GameMenu : public engine::Component {
 public:
  using Buttons = std::vector<engine::Ref<progression::BoosterButton>>;

  Buttons boosterButtons;
  Buttons boosterButtons2;  // the new look's
  engine::Ref<engine::GameObject> boosterPanel;
  engine::Ref<engine::GameObject> boosterPanel2;
  engine::Ref<match::AdBreak> adBreak;

  // The bar along the bottom of `canvas` with both looks' rows of buttons
  // (from the booster settings) and the advert break over the whole screen.
  static GameMenu& Build(engine::World& world, engine::Transform& canvas);

  // The look of the scene root's visual switch; every button of it set up.
  void Init();
  void Show();
  void Hide();
  // `haveMoveWithPlus`: the player has a best move to hint at, so the hint is
  // unlocked whatever the level. A booster given free on this level is shown
  // alone; a second call with the same `show` changes nothing.
  void ShowBoosters(bool show, bool haveMoveWithPlus);
  void ActivateBoosters(bool activate);
  void ShowAdBreak(std::function<void()> onClose);

  bool IsShowing() const { return _isShowing; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void UnlockHint();
  bool FreeBoosterUnlocksOn(int level) const;

  bool _isShowing = false;
};

}  // namespace match
