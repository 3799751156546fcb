#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "progression/boosters/BoosterButtonSettings.h"
#include "shell/BoosterType.h"
#include "shell/analytics/ItemNameType.h"
#include "shell/analytics/PlacementType.h"
#include "shell/wallet/ResourceType.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Label;
class Transform;
class World;
}  // namespace engine

namespace match {
class GameMgr;
}

namespace shell {
class ResourcesMgr;
}

namespace progression {

// One booster of the bot match's booster bar. A click is settled in this
// order (BoosterRules):
//   locked      the message naming the unlock level, nothing else
//   no match    nothing: without a bot-match manager to apply it, nothing is spent
//   free        applied; free once a match on its unlock level (and the extra
//               move on a booster streak of five)
//   owned       one owned booster spent, applied
//   coins       its price in coins spent, applied, three records
//   else        the shop opens; nothing spent or applied
// Shown on its unlock level while free, it dims the screen, points a finger
// at itself and locks the board's touch until used.
class BoosterButton : public engine::Component {
 public:
  shell::BoosterType boosterType = shell::BoosterType::AdditionalMove;
  int unlockLevel = 1;
  bool UnlockOnLevelStart = true;
  int price = 5;
  shell::ItemNameType itemNameType = shell::ItemNameType::BoosterBlock;
  std::string thisKey;
  int playerLevel = 1;

  engine::Ref<engine::Button> clickButton;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> unlocked;
  engine::Ref<engine::GameObject> locked;
  engine::Ref<engine::GameObject> priceObj;
  engine::Ref<engine::Label> priceText;
  engine::Ref<engine::GameObject> ownedObj;
  engine::Ref<engine::Label> ownedCountText;
  engine::Ref<engine::GameObject> freeObj;
  engine::Ref<engine::GameObject> fadeImg;
  // The button's own canvas: while the first-use shade shows it sorts just above it, so
  // the shade covers everything but this button.
  engine::Ref<engine::Canvas> highlight;
  static constexpr int ShadeSortingOrder = 600;  // over the match's screens, under the chip game
  engine::Ref<engine::GameObject> tutorialFinger;
  engine::Ref<engine::Label> unlockText;
  engine::Ref<shell::ResourcesMgr> resourcesMgr;
  engine::Ref<match::GameMgr> twoPlayersGameMgr;  // the running bot match, or none

  // One button under `parent` at `x`, with its screen-dimming overlay beside it.
  static BoosterButton& Build(engine::World& world, engine::Transform& parent,
                              const BoosterButtonSettings::Button& settings, float x);
  // The bar's buttons from the settings, side by side, centred.
  static std::vector<engine::Ref<BoosterButton>> BuildRow(engine::World& world, engine::Transform& parent,
                                                          const BoosterButtonSettings& settings);

  shell::BoosterType BoosterType() const { return boosterType; }
  int UnlockLevel() const { return unlockLevel; }
  bool IsUnlocked() const { return isUnlocked; }
  bool IsFree() const { return isFree; }

  // When the match is set up: price, owned count, lock and free use.
  void Init();
  void Show(bool show);
  void SetInteractable(bool interactable);
  void SetShade(bool on);
  void SetUnlocked(bool unlock);
  void TryActivateBooster();
  void OnResourcesChanged(shell::ResourceType resourceType, const std::string& name, int value);

  void OnDestroy() override;

 private:
  void CheckBoosterCount();
  void ShowUnlockMessage();
  void ReportUse() const;
  void ReportCoinPurchase() const;
  void Apply();
  int Owned() const;

  bool isUnlocked = false;
  bool isFree = false;
  shell::PlacementType _usedPlacement = shell::PlacementType::no;
  engine::Tween _fade;
};

}  // namespace progression
