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
  // The ring store's entry; hidden until the store exists.
  engine::Ref<engine::Button> OpenStoreButton;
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
};

}  // namespace progression
