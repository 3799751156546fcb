#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/rules/NewItemsFillerProgress.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace match {
class MoneyStack;
}

namespace shell {
class GameSystem;
}

namespace progression {

class NewItemFillerContent;
class NewItemsFillerBarTutorial;

// The in-match column of new-item parts beside the table. It fills with the
// player's money stack (see NewItemsFillerProgress); the parts complete when
// the match ends become rings on the hand screen. The first part completed
// while "NewItemsTutorial" is 0 opens the tutorial panel, and the bot match
// waits (IsTutorialNeeded) until the player closes it.
//   Init(stack) -> every frame: slide toward Show/Hide's x, chase the stack,
//   complete or empty at most one part
//   the scene root's UiEnabled goes false -> the bar switches itself off for the match
class NewItemsFillerBarMgr : public engine::Component {
 public:
  static constexpr const char* TutorialKey = "NewItemsTutorial";
  static constexpr std::int64_t MaxValue = NewItemsFillerProgress::MaxValue;
  // Hide moves the column this far left of its rest, in SlideTime seconds.
  static constexpr float SlideDistance = 150.0f;
  static constexpr float SlideTime = 0.7f;
  // A match starts the player's stack at 1 to 100 (by level) and it grows to
  // a few hundred, in a good match a few thousand. The first part lies above
  // every starting stack, so the deal alone never wins a ring; the gaps grow
  // so that an ordinary win completes a part or two and only a big one all five.
  static constexpr std::array<int, 5> DefaultThresholds{150, 400, 800, 1500, 3000};

  // The part objects in filling order, each with a NewItemFillerContent.
  std::vector<engine::Ref<engine::GameObject>> fillerParts;
  engine::Ref<match::MoneyStack> targetMoneyStack;
  engine::Ref<NewItemsFillerBarTutorial> Tutorial;
  // Cumulative: part i is full at thresholds[i]; increasing and positive.
  std::vector<int> thresholds;
  // Parts complete now, what the scene root's finish reads.
  int curPart = 0;

  // The column at the left edge of `canvas` and the tutorial panel over it,
  // both hidden until Init binds a stack.
  static NewItemsFillerBarMgr& Build(engine::World& world, engine::Transform& canvas);

  // A null stack leaves the bar hidden and never needing its tutorial.
  void Init(match::MoneyStack* moneyStack);
  bool IsTutorialNeeded() const;
  bool NeedTutorial() const;
  int GetUnlockedItems() const;
  void Hide();
  void Show();
  void PassTutorial();
  // The value the bar shows, trailing the stack.
  float ShownAmount() const { return _progress.Amount(); }

  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  NewItemFillerContent* Part(int index) const;
  std::vector<int> PartThresholds() const;
  bool Running() const;
  void Slide(float dt);
  void OnPartCompleted(int part);
  void OnPartEmptied(int part);

  NewItemsFillerProgress _progress;
  float _initialX = 0.0f;
  float _currentX = 0.0f;
  float _targetX = 0.0f;
  bool _needTutorial = false;
  engine::Ref<shell::GameSystem> _gameSystem;
  bool _deactivated = false;
};

}  // namespace progression
