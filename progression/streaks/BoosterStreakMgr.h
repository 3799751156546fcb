#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/rules/BoosterStreakRules.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace progression {

class BoosterStreakSliderItem;
class BoosterUnlockPanel;

// Wins from level 20 on (BoosterStreakRules); five make the extra move free
// once a match, ten the block. Its widget on the money room shows the streak:
//   at or below the start level  the locked look; a click tells when it opens
//   above it                     the bar of ten stars, filled to streak / 10
//                                (grow 0.5 s, fill from 1 s for 1 s, shrink
//                                0.5 s), the two bonus icons lit past their
//                                thresholds, the bonus panel on reaching one
// A loss that empties the streak drains the bar (0.5 s), moves the widget to
// its rest place (0.5 s) and hides it. Development keys while the widget is
// shown: W registers a win, L a loss.
class BoosterStreakMgr : public engine::Component {
 public:
  static inline BoosterStreakMgr* Agent = nullptr;
  static constexpr const char* StreakKey = "WinStreak";
  static constexpr engine::Vector2 RestPosition{-100, -745};  // between the start buttons and SETTINGS

  int StartLevel = 20;
  int firstBonusThreshold = 5;
  int secondBonusThreshold = 10;
  bool FirstBonusTaken = false;
  bool SecondBonusTaken = false;

  engine::Ref<engine::GameObject> streakMenuRoot;
  engine::Ref<engine::Image> streakFill;
  engine::Ref<engine::GameObject> filledImage;
  engine::Ref<engine::CanvasGroup> firstBooster;
  engine::Ref<engine::CanvasGroup> secondBooster;
  std::vector<engine::Ref<BoosterStreakSliderItem>> BoosterStreakSliderItems;
  engine::Ref<engine::Button> clickBtn;
  engine::Ref<engine::Label> lockedText;
  engine::Ref<engine::GameObject> lockedPart;
  engine::Ref<engine::GameObject> unlockedPart;
  engine::Ref<engine::RectTransform> tutorialPanel;
  // The tutorial's two lines, one per bonus, each naming its wins in a row.
  std::vector<engine::Ref<engine::Label>> tutorialLines;
  bool isOpened = false;
  engine::Ref<progression::BoosterUnlockPanel> BoosterUnlockPanel;

  // Lays the widget out inside the money room's `streakMenu` panel, the
  // bonus panel over `canvas`, and wires both to `mgr`.
  static void BuildStreakMenu(engine::World& world, engine::GameObject& streakMenu, engine::Transform& canvas,
                              BoosterStreakMgr& mgr);

  BoosterStreakRules Rules() const { return {StartLevel, firstBonusThreshold, secondBonusThreshold}; }

  void Init();
  int GetStreak() const;
  void SetStreak(int value);
  void ResetStreak() { SetStreak(0); }
  // Before the win flow raises the level.
  void RegisterWin();
  void RegisterLose();
  void ShowStreakMenu();
  void HideStreakMenu();
  // The widget's click.
  void ShowTutorial();
  void ShowStreakTutorial();
  // The tutorial's lines and the locked look's message in the current language; both are
  // written again on every change of language.
  void WriteTutorialLines();
  void WriteLockedText();
  void GiveFirstBonus();
  void GiveSecondBonus();

  void Update() override;
  void OnDestroy() override;
  ~BoosterStreakMgr() override;

 private:
  void ShowLockedText();
  void PlayEmptying();
  void StopWidgetTweens();
};

}  // namespace progression
