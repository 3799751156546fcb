#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/hand/IHandCustomizationService.h"

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class GameObject;
class Label;
class ParticleSystem;
}  // namespace engine

namespace shell {
class PartsPool;
}

namespace progression {

class HandCustomizationModel;
class HandCustomizationPlacement;
class HandCustomizationPopupMessagesMgr;
class HandCustomizationRingClaimButton;
class HandCustomizationStoreUpgradePopup;
class NewRingsBarMgr;
class HandCustomizationSkinSelector;
class HandCustomizationTouchTip;
class HandCustomizationTouchTracker;
class HandItem;
class HandRing;
class RingPlaceholder;

// The hand the player decorates with rings won in bot matches, and the looks of the
// seated hands. After a bot match that completed new-item parts the scene root
// shows the screen (Show) and lays out a stand per won ring (Add); the player drags
// rings onto the hand's spots, equal rings merge into the next metal, and each ring
// that comes onto the hand pays coins. Leaving (TryHide) runs onExit, unless a drag
// or a landing is still running.
//   hidden -> Show: camera over the hand, touch tracking on, hint finger waiting ->
//   TryHide -> hidden
// Around it: the skin column; the ring store, a view 22 units behind the hand that
// the camera backs into (OpenStore) and out of (CloseStore); collectible GOLD rings,
// counted piece by piece and claimed onto a stand from a button at the screen's edge.
class HandCustomizationMgr : public engine::Component, public IHandCustomizationService {
 public:
  static inline HandCustomizationMgr* Agent = nullptr;
  static constexpr const char* GoldModeEnabledPref = "GoldModeEnabledPref";
  static constexpr const char* TotalRingsCountPref = "TotalRingsCount";
  static constexpr const char* DragTutorialPref = "NeedToShowDragTutorial";
  static constexpr const char* MergeTutorialPref = "NeedToShowMergeTutorial";
  static constexpr const char* DragTutorialKey = "Hand.dragring";
  static constexpr const char* MergeTutorialKey = "Hand.mergering";
  // A ring on a seat's finger: the match hand is a third of the screen's hand.
  static constexpr float MatchRingScale = 0.33f;
  // Where the screen's camera looks from, in the hand screen's own frame.
  static constexpr engine::Vector3 CameraPosition{0, 13, -10.5f};
  static constexpr engine::Vector3 CameraAngles{60, 0, 0};
  // Where a claimed collectible ring's stand is seen from.
  static constexpr engine::Vector3 ClaimCameraPosition{0, 13, -11.5f};
  // The store view lies this far behind the hand; the camera backs into it in 0.25 s.
  static constexpr float StoreDistance = 22.0f;
  static constexpr float StoreMoveSeconds = 0.25f;
  static constexpr const char* CollectibleRingCollectedCntPref = "CollectibleRingCollectedCntPref_";

  engine::Ref<progression::HandCustomizationModel> HandCustomizationModel;
  engine::Ref<progression::HandCustomizationModel> HandCustomizationModelMale;
  engine::Ref<progression::HandCustomizationModel> HandCustomizationModelFemale;
  // The 3-D hand, its spots and stands, and the camera over them.
  engine::Ref<engine::GameObject> CutomizationVisual;
  engine::Ref<engine::Camera> HandCamera;
  engine::Ref<shell::PartsPool> RingsPool;
  engine::Ref<shell::PartsPool> PlacementsPool;
  engine::Ref<engine::CanvasGroup> CoinCountOnMerge;
  engine::Ref<progression::HandCustomizationTouchTracker> HandCustomizationTouchTracker;
  engine::Ref<progression::HandCustomizationSkinSelector> HandCustomizationSkinSelector;
  engine::Color cameraBackgroundColor{0.16f, 0.12f, 0.22f, 1};
  engine::Ref<progression::HandCustomizationTouchTip> HandCustomizationTouchTip;
  std::vector<engine::Ref<HandCustomizationPlacement>> _placements;
  engine::Ref<progression::HandCustomizationPopupMessagesMgr> HandCustomizationPopupMessagesMgr;
  engine::Ref<engine::Button> FinishButton;
  // The ring store's entry; the hand screen hides it whenever it opens.
  engine::Ref<engine::Button> OpenStoreButton;
  // The store view's own buttons and texts, and its way back to the hand.
  engine::Ref<engine::GameObject> StoreView;
  engine::Ref<engine::Button> CloseStoreButton;
  engine::Ref<progression::HandCustomizationStoreUpgradePopup> HandCustomizationStoreUpgradePopup;
  // Button j claims collectible ring j + 3.
  std::vector<engine::Ref<HandCustomizationRingClaimButton>> HandCustomizationRingClaimButtons;
  engine::Ref<progression::NewRingsBarMgr> NewRingsBarMgr;
  // The screen's buttons, tutorial line, labels and hint finger.
  engine::Ref<engine::GameObject> BaseOverlay;
  engine::Ref<engine::Label> tutorialText;
  engine::Ref<engine::CanvasGroup> tutorialTextGroup;
  engine::Ref<engine::ParticleSystem> mergeEffect;
  bool isRingTutorialEnabled = false;
  bool mergeTutorialIsShown = false;

  void Init();
  void Show(std::function<void()> onExit);
  // Stands for `level` completed new-item parts; what was left on the last ones is given up.
  void Add(int level);
  // Whether a visit with `rings` won rings has a screen to show them on.
  bool CanShow(int rings) const { return rings > 0 && CutomizationVisual && HandCustomizationModel; }
  bool IsShown() const;

  HandRing* GetRing(int metalLevel, int gemLevel);
  void ReturnRing(HandItem& ring);
  // A granted ring: gold mode on, onto the first free gold spare spot (none free: nothing).
  void AddRing(int metalLevel, int gemLevel);
  void AddAllRings();
  void AddCheapRings();
  void AddMegaPackRings();
  bool IsGoldModeEnabled() const { return _isGoldModeEnabled; }
  void SetGoldModeEnabled(bool enabled);
  static int GetTotalRingsCount();
  static void UpdateTotalRingsCount();
  bool TryHide();
  bool IsStoreOpened() const { return _isStoreOpened; }

  // The camera backs into the store view (hand overlay and skins hidden), and out again.
  void OpenStore();
  void CloseStore();
  static std::string CollectedCountKey(int ringId);
  static int GetCollectibleRingCollectedCnt(int ringId);
  static int GetCollectibleRingToCollectCnt(int ringId);
  // One more piece of a collectible ring (never past its need), then the claim check.
  void IncCollectibleRingCollectedCnt(int ringId);
  // Slides in the claim button of the last complete ring not already waiting on a
  // stand, while the screen is shown, nothing moves and some spot is free.
  void CheckCollectedRingsPopup();
  // A complete collectible ring onto a stand of this visit, to be dragged onto the
  // hand; its pieces are spent once it lands there. Refused for an incomplete ring
  // or one already waiting on a stand.
  bool CollectCollectibleRing(int ringId);

  void ShowCoinCountOnMerge(int count, engine::Vector3 position);
  void PlayMergeEffect(engine::Vector3 position);
  void ShowRingName(engine::Vector3 position, const std::string& message);

  bool CanShowTip();
  // Viewport points of the hint's two ends; both (0, 0) without a move.
  void FindTipPair(engine::Vector2& p1, engine::Vector2& p2);
  static bool NeedToShowDragTutorial();
  void ShowDragTutorial();
  void PassDragTutorial();
  static bool NeedToShowMergeTutorial();
  void ShowMergeTutorial();
  void PassMergeTutorial();

  // The camera the screen's rings are seen through (the main one when there is none).
  static engine::Camera* ScreenCamera();

  // IHandCustomizationService
  std::shared_ptr<engine::Material> GetHandsMatetial() override;
  engine::Color GetHandsColor() override;
  std::shared_ptr<engine::Material> GetHandMaterialOnLevel(int level) override;
  engine::Color GetHandsColorOnLevel(int level) override;
  void DecorateWithSelected(match::PlayerRightHand& hand) override;
  void DecorateByLevel(match::PlayerRightHand& hand, int level) override;

  void OnDestroy() override;

 private:
  void BindButtons();
  void MoveStoreCamera(float dz, std::function<void()> onArrived);
  void ResetClaimButtons();
  bool IsWaitingOnStand(int ringId) const;
  void OnFinishClicked();
  void GiveUpPlacements();
  void AddGoldRings(int count, int metal, int firstGem, int gemStep);
  void ShowTutorialLine(const char* key);
  void PassTutorialLine(const char* pref);
  engine::Vector2 ScreenPoint(engine::Vector3 world) const;

  std::function<void()> _onExit;
  bool _isStoreOpened = false;
  bool _isGoldModeEnabled = false;
  bool _buttonsBound = false;
  bool _storeMoving = false;
};

}  // namespace progression
