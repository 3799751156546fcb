#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class CloneMap;
class GameObject;
class Image;
class Label;
class RectTransform;
class Transform;
class World;
}  // namespace engine

namespace match {

// The revive offer after a lost bot match: pay coins to play on, or lose a
// life. States:
//   closed     inactive, IsOpened false
//   open       Show: fades in, the panel rises after 0.5 s, the 8 s countdown
//              starts after 1 s; the warnings say what the loss will cost
//   shopping   pay pressed without enough coins: countdown stopped until the
//              shop closes, then a full 8 s again
//   closing    paid (0.5 s slide, RetryActivated) or refused by skip or by the
//              countdown (a life lost at once, 2.5 s of warnings fading)
//   -> closed
class RetryLvlMgr : public engine::Component {
 public:
  static constexpr float CountdownSeconds = 8.0f;
  static constexpr float HiddenY = -3000.0f;
  static constexpr int GoldWarningLevel = 11;
  static constexpr int GoldWarningStreak = 2;
  static constexpr int BoosterWarningLevel = 21;
  static constexpr int BoosterWarningStreak = 5;
  static constexpr int BoosterFullStreak = 10;

  engine::Ref<engine::Button> RetryLevelButton;
  engine::Ref<engine::Button> SkipButton;
  engine::Ref<engine::CanvasGroup> thisCanvasGroup;
  int retryPrice = 199;
  engine::Ref<engine::Label> retryPriceText;
  engine::Ref<engine::Image> fillAmount;
  engine::Ref<engine::RectTransform> panelRect;
  bool RetryActivated = false;
  // 0: what the player loses anyway (a life), 1: the booster streak, 2: the gold streak.
  std::vector<engine::Ref<engine::CanvasGroup>> loseItems;
  engine::Ref<engine::Image> boosterStreak;
  engine::Ref<engine::Label> goldStreakTxt;
  engine::Ref<engine::CanvasGroup> moveCanvas;
  engine::Ref<engine::CanvasGroup> blockCanvas;

  // Built hidden under `canvas`.
  static RetryLvlMgr& Build(engine::World& world, engine::Transform& canvas);

  // The price of a revive, from the scene's settings.
  void Init();
  void Show();
  bool IsOpened() const { return _isOpened; }
  // The last offer was refused (by the player or the countdown) and took its life.
  bool TookLife() const { return _tookLife; }
  void RestartTimer(float delay);
  void Hide(bool withLoseLife);

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void ShowGoldWarning(int level);
  void ShowBoosterWarning(int level);
  void Pay();
  void Refuse();
  void StopCountdown();
  void StopAllTweens();
  void FinishClose();
  void ReportPayment() const;
  void RemoveHandlers();
  engine::CanvasGroup* LoseItem(std::size_t index) const;

  bool _isOpened = false;
  bool _closing = false;
  bool _tookLife = false;
};

}  // namespace match
