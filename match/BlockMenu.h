#pragma once

#include <cstdint>
#include <string>

#include "board/rules/OperationType.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/rules/BlockRules.h"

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

// The offer to block the bot's Divide or Steal. States:
//   closed -> open (countdown: 8 s until the first offer was ever shown, then 4 s)
//   open -> closed by a paid or free block (MoveBlocked), by the decline
//           button or by the countdown running out (no block)
//   open -> waiting for the shop (no countdown) when a block cannot be paid;
//           the shop's closing restarts the countdown without the free badge.
class BlockMenu : public engine::Component {
 public:
  static inline BlockMenu* Agent = nullptr;
  static constexpr const char* BlockFirstTimePref = "BlockFirstTimeUsed";
  static constexpr const char* BlockBoosterId = "Block";
  // The panel fades in; the fist rises from below once it has.
  static constexpr float FadeInSeconds = 0.3f;
  static constexpr float FistRiseSeconds = 0.3f;
  static constexpr float FistStartY = -300.0f;
  static constexpr float FistEndY = -30.0f;

  engine::Ref<engine::Button> blockMoveBtn;
  engine::Ref<engine::Button> skipBtn;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Label> loseText;
  engine::Ref<engine::Image> timerImage;
  bool MoveBlocked = false;
  engine::Ref<engine::RectTransform> fistImg;
  engine::Ref<engine::Image> blockTypeImg;
  engine::Ref<engine::GameObject> freeObj;
  engine::Ref<engine::GameObject> ownedObj;
  engine::Ref<engine::GameObject> priceObj;
  engine::Ref<engine::Label> ownedCountText;
  engine::Ref<engine::Label> priceText;
  int price = 75;

  // The offer's panel under `canvas`, built awake (it is the Agent); Hide() closes it.
  static BlockMenu& Build(engine::World& world, engine::Transform& canvas);

  void Show(board::OperationType operationType, int amountToLose);
  void Hide();
  void BlockMove();
  void Decline();
  void RestartTimer();
  // A bot match starts: a long booster win streak earns one free block.
  void Reset(int boosterStreak);
  void OnShopClosed();

  bool IsClosed() const { return _isClosed; }
  bool WaitingForShop() const { return _waitingForShop; }
  static bool BlockFirstTime();
  static void PassBlockFirstTime();
  rules::BlockBadge Badge() const { return _badge; }
  // What the timer image shows: 1 when the offer opens, 0 when it runs out.
  float TimerFill() const { return _duration > 0.0f ? _timeLeft / _duration : 0.0f; }
  const std::string& LoseText() const { return _loseText; }
  board::OperationType Operation() const { return _operation; }
  bool CanUseFree() const { return _canUseFree; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  static int BlockBoosters();
  static void RequestBlockMove(bool block);
  void ChooseBadge(bool allowFree);
  void ShowBadge();
  void PlayOpening();
  // The item transactions of a block paid with a booster or free (A), or
  // with coins (B: the coins out, C: a booster bought, D: that booster used).
  static void ReportBoosterUsed(const char* placement);
  void ReportCoinsSpent() const;

  bool _canUseFree = false;
  bool _isClosed = true;
  bool _waitingForShop = false;
  float _timeLeft = 0.0f;
  float _duration = 0.0f;
  rules::BlockBadge _badge = rules::BlockBadge::Price;
  std::string _loseText;
  board::OperationType _operation = board::OperationType::Divide;
  engine::EventToken _blockClick = 0;
  engine::EventToken _skipClick = 0;
};

}  // namespace match
