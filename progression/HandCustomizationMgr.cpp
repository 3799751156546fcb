/*
 * Runs the screen where rings are dragged from stands onto a hand model. Init prepares the pools,
 * the model and the helpers, Show opens a visit, Add lays out the stands, and TryHide ends the
 * visit unless a ring is moving. The stands in use are kept in _placements, which the claim, tip
 * and hide code all walk. Opening the store slides the same camera aside, and two flags keep that
 * move from overlapping another. Ring counts, gold mode and passed tutorials are saved as soon as
 * they change.
 */
#include "progression/HandCustomizationMgr.h"

#include <algorithm>
#include <utility>

#include "economy/CoinMgr.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransformUtility.h"
#include "match/MoneyMgr.h"
#include "progression/RingPlaceholder.h"
#include "progression/WorldTweens.h"
#include "progression/hand/HandCustomizationModel.h"
#include "progression/hand/HandCustomizationPlacement.h"
#include "progression/hand/HandCustomizationPopupMessagesMgr.h"
#include "progression/hand/HandCustomizationRingClaimButton.h"
#include "progression/hand/HandCustomizationSkinSelector.h"
#include "progression/hand/HandCustomizationStoreUpgradePopup.h"
#include "progression/hand/HandCustomizationTouchTip.h"
#include "progression/hand/HandCustomizationTouchTracker.h"
#include "progression/hand/HandRing.h"
#include "progression/hand/NewRingsBarMgr.h"
#include "progression/rules/CollectibleRings.h"
#include "progression/rules/HandPlacementLayout.h"
#include "progression/rules/RingTipSearch.h"
#include "shell/NavBar.h"
#include "shell/localisation/Localization.h"
#include "shell/pools/PartsPool.h"
#include "shell/saved/Stores.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"

namespace progression {
namespace {

// Serves both as the fade time of a tutorial line and as the delay before its fade-in.
constexpr float TutorialFade = 0.5f;

void SaveInt(const char* key, int value) {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetInt(key, value).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

// The cast is unchecked, so the component passed in must sit on an object whose transform is a
// RectTransform.
engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

// Copies the stands and the hand's spots into plain data for the tip search. Each list gets one
// entry per source element, even for a null or empty one, because the indices in the resulting tip
// are used directly on _placements and on the model's placeholder list.
RingTipSearch::Snapshot TipSnapshot(const std::vector<engine::Ref<HandCustomizationPlacement>>& placements,
                                    const HandCustomizationModel& model) {
  RingTipSearch::Snapshot snapshot;
  for (const auto& placement : placements) {
    // Stays empty for a missing stand, a stand without content and a stand holding something other
    // than a ring.
    std::optional<Ring> ring;
    if (placement && placement->IsContentPresent())
      if (const auto* r = dynamic_cast<const HandRing*>(placement->GetContent())) ring = r->GetRing();
    snapshot.placements.push_back(ring);
  }
  for (const auto& spot : model.GetAllPlaceholders()) {
    RingTipSearch::Spot s;
    if (const auto* ringSpot = dynamic_cast<const RingPlaceholder*>(spot.Get())) {
      s.ring = ringSpot->RingOnSpot();
      s.acceptsRings = HandCustomizationModel::AcceptsRings(*ringSpot);
    }
    // Set for spots of every kind, whereas the ring and acceptsRings are filled in only for ring
    // spots.
    s.canLift = spot && spot->CanLiftFrom();
    snapshot.spots.push_back(s);
  }
  return snapshot;
}

}  // namespace

// Projections to screen and viewport go through this camera. The main camera stands in while there
// is no manager or it has no hand camera.
engine::Camera* HandCustomizationMgr::ScreenCamera() {
  if (Agent && Agent->HandCamera) return Agent->HandCamera.Get();
  return engine::Camera::main();
}

// Prepares the screen and leaves it hidden. The pools come first because stands and rings are
// drawn from them, and the model is chosen before the touch tracker is initialised with it.
void HandCustomizationMgr::Init() {
  Agent = this;
  _isGoldModeEnabled = shell::Prefs().GetInt(GoldModeEnabledPref, 0) == 1;
  _isStoreOpened = false;
  if (RingsPool) RingsPool->Init();
  if (PlacementsPool) PlacementsPool->Init();
  if (HandCustomizationSkinSelector) HandCustomizationSkinSelector->Init();
  // Both models are switched off before one is chosen, so that two hands never show together. The
  // male model is the one selected here.
  for (const auto& model : {HandCustomizationModelMale, HandCustomizationModelFemale})
    if (model) model->gameObject().SetActive(false);
  HandCustomizationModel = HandCustomizationModelMale;
  if (HandCustomizationModel) {
    HandCustomizationModel->gameObject().SetActive(true);
    HandCustomizationModel->Init();
  }
  if (HandCustomizationSkinSelector)
    HandCustomizationSkinSelector->HandCustomizationModel = HandCustomizationModel;
  if (HandCustomizationTouchTracker) {
    HandCustomizationTouchTracker->HandCustomizationModel = HandCustomizationModel;
    HandCustomizationTouchTracker->Init();
  }
  if (CutomizationVisual) CutomizationVisual->SetActive(false);
  if (BaseOverlay) BaseOverlay->SetActive(false);
  _placements.clear();
  if (HandCustomizationTouchTip) HandCustomizationTouchTip->Init();
  if (HandCustomizationPopupMessagesMgr) HandCustomizationPopupMessagesMgr->Init();
  ResetClaimButtons();
  if (NewRingsBarMgr) NewRingsBarMgr->Init();
  if (HandCustomizationStoreUpgradePopup) HandCustomizationStoreUpgradePopup->Init();
  if (StoreView) StoreView->SetActive(false);
  if (HandCustomizationSkinSelector) HandCustomizationSkinSelector->SetShown(false);
  if (OpenStoreButton) OpenStoreButton->gameObject().SetActive(false);
  isRingTutorialEnabled = true;
  BindButtons();
}

void HandCustomizationMgr::BindButtons() {
  // The flag keeps a repeated Init from adding the listeners twice, which would run each click
  // handler twice. Without a finish button nothing is bound and the flag stays clear, so a later
  // Init tries again.
  if (_buttonsBound || !FinishButton) return;
  _buttonsBound = true;
  // The listeners hold a Ref and test it, so a click that arrives after this component is gone
  // does nothing.
  const engine::Ref<HandCustomizationMgr> self(this);
  FinishButton->onClick.AddListener([self] {
    if (self) self->OnFinishClicked();
  });
  if (OpenStoreButton)
    OpenStoreButton->onClick.AddListener([self] {
      if (self) self->OpenStore();
    });
  if (CloseStoreButton)
    CloseStoreButton->onClick.AddListener([self] {
      if (self) self->CloseStore();
    });
}

void HandCustomizationMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

// The store view hides the overlay, not the screen.
bool HandCustomizationMgr::IsShown() const { return CutomizationVisual && CutomizationVisual->activeSelf(); }

// Starts a visit. The callback is kept until the finish button closes the screen, and a later Show
// replaces one that has not run yet.
void HandCustomizationMgr::Show(std::function<void()> onExit) {
  _onExit = std::move(onExit);
  gameObject().SetActive(true);
  if (match::MoneyMgr::Agent) match::MoneyMgr::Agent->Init();
  if (CutomizationVisual) CutomizationVisual->SetActive(true);
  if (BaseOverlay) BaseOverlay->SetActive(true);
  if (economy::CoinMgr::Agent) economy::CoinMgr::Agent->ShowCoinCounter(true);
  // The money room brings the bar back when the player leaves.
  if (shell::NavBar* bar = shell::NavBar::Instance()) bar->ShowNavBar(false);
  _isStoreOpened = false;
  // The camera kill below can drop a store move before it arrives, and only the arrival would
  // clear this flag. Left set, it would make OpenStore and CloseStore refuse every click.
  _storeMoving = false;
  if (StoreView) StoreView->SetActive(false);
  if (HandCustomizationSkinSelector) HandCustomizationSkinSelector->SetShown(true);
  if (OpenStoreButton) OpenStoreButton->gameObject().SetActive(false);
  if (HandCamera) {
    engine::Transform& camera = HandCamera->transform();
    TweensOf(*this).Kill(&camera);
    // The angles are set at once, while the position glides to its place in 0.3 s.
    camera.SetLocalEulerAngles(CameraAngles);
    HandCamera->SetBackgroundColor(cameraBackgroundColor);
    engine::DoLocalMove(camera, CameraPosition, 0.3f);
  }
  if (HandCustomizationTouchTracker) HandCustomizationTouchTracker->Run();
  if (HandCustomizationTouchTip) HandCustomizationTouchTip->Init();
  // The reset has to come before the popup check, which may slide one of these buttons in. The
  // check also needs the visual to be active already, since it returns early while the screen is
  // not shown.
  ResetClaimButtons();
  CheckCollectedRingsPopup();
}

void HandCustomizationMgr::GiveUpPlacements() {
  // Items left standing, or still flying back to their stand, go back to the ring pool.
  for (const auto& placement : _placements) {
    if (!placement) continue;
    if (HandItem* item = placement->GetContent()) item->gameObject().SetActive(false);
  }
  // The list is emptied together with the pool's restart, so that no old entry points at a stand
  // that is handed out again.
  if (PlacementsPool) PlacementsPool->Init();
  _placements.clear();
}

// Replaces the current stands with those of the given level. A level of 0 or less only clears
// them.
void HandCustomizationMgr::Add(int level) {
  GiveUpPlacements();
  if (level <= 0 || !PlacementsPool) return;
  for (const HandPlacementLayout::Stand& stand : HandPlacementLayout::For(level)) {
    engine::GameObject* object = PlacementsPool->GetPart();
    // A pool with nothing to give ends the layout early, while a part without the placement
    // component is merely skipped.
    if (!object) break;
    object->transform().SetLocalPosition({stand.x, HandPlacementLayout::Height, 0});
    object->SetActive(true);
    auto* placement = object->GetComponent<HandCustomizationPlacement>();
    if (!placement) continue;
    placement->Init();
    // A stand without a gem starts empty. The others get a ring of metal 0 with the stand's gem.
    if (stand.gem)
      if (HandRing* ring = GetRing(0, *stand.gem)) placement->AddRing(*ring);
    _placements.emplace_back(placement);
  }
  if (HandPlacementLayout::UnlocksSkin(level) && HandCustomizationSkinSelector)
    HandCustomizationSkinSelector->Add();
}

// Returns null when there is no pool, no part left or no ring component on the part, so callers
// must test the result.
HandRing* HandCustomizationMgr::GetRing(int metalLevel, int gemLevel) {
  engine::GameObject* object = RingsPool ? RingsPool->GetPart() : nullptr;
  auto* ring = object ? object->GetComponent<HandRing>() : nullptr;
  if (!ring) return nullptr;
  // A pooled ring may still carry the scale of its last use, so the scale is reset before the ring
  // is shown.
  ring->transform().SetLocalScale(engine::Vector3::one());
  ring->Init(metalLevel, gemLevel);
  object->SetActive(true);
  return ring;
}

void HandCustomizationMgr::ReturnRing(HandItem& ring) {
  // Only the parent changes here. The ring is not switched off, which is left to the caller.
  if (RingsPool) ring.transform().SetParent(&RingsPool->transform(), true);
}

void HandCustomizationMgr::SetGoldModeEnabled(bool enabled) {
  _isGoldModeEnabled = enabled;
  SaveInt(GoldModeEnabledPref, enabled ? 1 : 0);
}

// Gold mode is switched on and saved even when the model has no placeholder to offer. In that case
// no ring is added.
void HandCustomizationMgr::AddRing(int metalLevel, int gemLevel) {
  SetGoldModeEnabled(true);
  if (!HandCustomizationModel) return;
  const std::vector<RingPlaceholder*> free = HandCustomizationModel->GetGoldRingPlaceholders();
  if (!free.empty()) free.front()->AddRing(metalLevel, gemLevel);
}

// Fills the placeholders in the order the model lists them, raising the gem by gemStep each time.
// When fewer than count are available, the remaining rings are dropped.
void HandCustomizationMgr::AddGoldRings(int count, int metal, int firstGem, int gemStep) {
  SetGoldModeEnabled(true);
  if (!HandCustomizationModel) return;
  const std::vector<RingPlaceholder*> free = HandCustomizationModel->GetGoldRingPlaceholders();
  const int n = std::min(count, static_cast<int>(free.size()));
  for (int i = 0; i < n; ++i) free[static_cast<std::size_t>(i)]->AddRing(metal, firstGem + gemStep * i);
}

// Metal 2 with gems 3, 4, 5, 6, 7 and 8. With only four placeholders available, the gems stop at
// 6.
void HandCustomizationMgr::AddAllRings() { AddGoldRings(6, 2, 3, 1); }

void HandCustomizationMgr::AddCheapRings() { AddGoldRings(3, 2, 3, 1); }

// The step of 0 repeats the gem, giving three rings of metal 2 and gem 5.
void HandCustomizationMgr::AddMegaPackRings() { AddGoldRings(3, 2, 5, 0); }

int HandCustomizationMgr::GetTotalRingsCount() { return shell::Prefs().GetInt(TotalRingsCountPref, 0); }

void HandCustomizationMgr::UpdateTotalRingsCount() { SaveInt(TotalRingsCountPref, GetTotalRingsCount() + 1); }

// Refuses, with nothing changed, while a ring is being dragged or is still landing, so a ring in
// motion is not cut off. Callers have to test the result before treating the visit as over.
bool HandCustomizationMgr::TryHide() {
  const bool dragging = HandCustomizationTouchTracker && HandCustomizationTouchTracker->IsTouchActive();
  if (dragging || (HandCustomizationModel && HandCustomizationModel->IsLandActive())) return false;
  if (CutomizationVisual) CutomizationVisual->SetActive(false);
  if (BaseOverlay) BaseOverlay->SetActive(false);
  if (StoreView) StoreView->SetActive(false);
  if (HandCustomizationSkinSelector) HandCustomizationSkinSelector->SetShown(false);
  _isStoreOpened = false;
  if (HandCustomizationTouchTracker) HandCustomizationTouchTracker->Stop();
  for (const auto& placement : _placements) {
    if (!placement) continue;
    // The items are hidden but the stands stay in _placements until the next Add or Init clears
    // them.
    if (placement->IsContentPresent()) placement->GetContent()->gameObject().SetActive(false);
    // A claim not put on the hand is given up with the visit; its pieces stay saved.
    placement->collectibleRingId = -1;
    placement->onCollectibleRingLanded = nullptr;
  }
  return true;
}

void HandCustomizationMgr::OnFinishClicked() {
  if (!TryHide()) return;
  shell::Haptic::Light();
  if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayButton();
  // The callback is taken out of the member before it runs. It therefore fires once per visit, and
  // it may call Show with a new callback without having that one wiped afterwards.
  if (auto onExit = std::exchange(_onExit, nullptr)) onExit();
}

void HandCustomizationMgr::OpenStore() {
  // Opening while the store is open or the camera is moving would shift the camera a second time,
  // and the single move back in CloseStore would not undo that.
  if (_isStoreOpened || _storeMoving || !IsShown()) return;
  shell::Haptic::Light();
  if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayButton();
  _isStoreOpened = true;
  if (BaseOverlay) BaseOverlay->SetActive(false);
  if (HandCustomizationSkinSelector) HandCustomizationSkinSelector->SetShown(false);
  if (StoreView) StoreView->SetActive(true);
  MoveStoreCamera(-StoreDistance, nullptr);
}

// The store view disappears at once, but the overlay and the skin selector wait until the camera
// is back. _isStoreOpened stays true until then, which also holds back tips and a new opening.
void HandCustomizationMgr::CloseStore() {
  if (!_isStoreOpened || _storeMoving) return;
  shell::Haptic::Light();
  if (shell::SoundsMgr::Agent) shell::SoundsMgr::Agent->PlayButton();
  if (StoreView) StoreView->SetActive(false);
  const engine::Ref<HandCustomizationMgr> self(this);
  MoveStoreCamera(StoreDistance, [self] {
    if (!self) return;
    if (self->BaseOverlay) self->BaseOverlay->SetActive(true);
    if (self->HandCustomizationSkinSelector) self->HandCustomizationSkinSelector->SetShown(true);
    self->_isStoreOpened = false;
  });
}

// Shifts the camera along z by dz from where it stands. The move is relative, so opening and
// closing have to alternate: a camera at z = 0 with a distance of 5 goes to -5 and then back to 0.
void HandCustomizationMgr::MoveStoreCamera(float dz, std::function<void()> onArrived) {
  if (!HandCamera) {
    // Without a camera the arrival runs at once, so the caller's state still reaches its end.
    if (onArrived) onArrived();
    return;
  }
  engine::Transform& camera = HandCamera->transform();
  // A camera still settling from the show step or a claim finishes first.
  TweensOf(*this).Kill(&camera, true);
  _storeMoving = true;
  const engine::Ref<HandCustomizationMgr> self(this);
  engine::DoMove(camera, camera.position() + engine::Vector3{0, 0, dz}, StoreMoveSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, onArrived = std::move(onArrived)] {
        if (!self) return;
        // Cleared before the callback, so that code run on arrival can already start another store
        // move.
        self->_storeMoving = false;
        if (onArrived) onArrived();
      });
}

std::string HandCustomizationMgr::CollectedCountKey(int ringId) {
  return CollectibleRingCollectedCntPref + std::to_string(ringId);
}

int HandCustomizationMgr::GetCollectibleRingCollectedCnt(int ringId) {
  return CollectibleRings::Collected(shell::Prefs().GetInt(CollectedCountKey(ringId), 0), ringId);
}

int HandCustomizationMgr::GetCollectibleRingToCollectCnt(int ringId) {
  return CollectibleRings::ToCollect(ringId);
}

// Ids that are not collectible are ignored. The count is saved before the popup check, which reads
// it back from the store and so sees the new piece.
void HandCustomizationMgr::IncCollectibleRingCollectedCnt(int ringId) {
  if (!CollectibleRings::IsCollectible(ringId)) return;
  const std::string key = CollectedCountKey(ringId);
  SaveInt(key.c_str(), CollectibleRings::AfterOnePiece(shell::Prefs().GetInt(key, 0), ringId));
  CheckCollectedRingsPopup();
}

void HandCustomizationMgr::ResetClaimButtons() {
  for (const auto& button : HandCustomizationRingClaimButtons)
    if (button) button->PreInit();
}

// A claim counts as waiting only while its stand carries both the ring id and some content.
// TryHide resets the id to -1, which makes an abandoned ring claimable again.
bool HandCustomizationMgr::IsWaitingOnStand(int ringId) const {
  for (const auto& placement : _placements)
    if (placement && placement->collectibleRingId == ringId && placement->GetContent()) return true;
  return false;
}

// Offers at most one claim button per call. Nothing slides in while the screen is hidden, a ring
// is dragged or landing, or no ring spot on the hand is empty.
void HandCustomizationMgr::CheckCollectedRingsPopup() {
  if (!IsShown() || !HandCustomizationModel || HandCustomizationModel->IsLandActive()) return;
  if (HandCustomizationTouchTracker && HandCustomizationTouchTracker->IsTouchActive()) return;
  const auto& spots = HandCustomizationModel->GetAllPlaceholders();
  const bool anyFree = std::any_of(spots.begin(), spots.end(), [](const auto& spot) {
    const auto* ring = dynamic_cast<const RingPlaceholder*>(spot.Get());
    return ring && !ring->RingOnSpot();
  });
  if (!anyFree) return;
  std::vector<int> counts;
  std::vector<bool> waiting;
  // Both lists get an entry for every button, null ones included, so that the index that comes
  // back matches the button list.
  for (std::size_t j = 0; j < HandCustomizationRingClaimButtons.size(); ++j) {
    const int ringId = CollectibleRings::RingIdOfButton(static_cast<int>(j));
    counts.push_back(GetCollectibleRingCollectedCnt(ringId));
    waiting.push_back(IsWaitingOnStand(ringId));
  }
  if (const auto j = CollectibleRings::ButtonToSlideIn(counts, waiting))
    if (const auto& button = HandCustomizationRingClaimButtons[static_cast<std::size_t>(*j)]) button->Init();
}

// Puts a fully collected ring on a stand of its own. It returns false for an id that is not
// collectible, for too few pieces and for a ring already waiting, so repeated clicks cannot put
// out a second copy.
bool HandCustomizationMgr::CollectCollectibleRing(int ringId) {
  if (!CollectibleRings::IsCollectible(ringId) || !PlacementsPool) return false;
  if (GetCollectibleRingCollectedCnt(ringId) < CollectibleRings::ToCollect(ringId)) return false;
  if (IsWaitingOnStand(ringId)) return false;
  engine::GameObject* object = PlacementsPool->GetPart();
  auto* placement = object ? object->GetComponent<HandCustomizationPlacement>() : nullptr;
  if (!placement) return false;
  if (HandCamera) {
    // The glide started by Show would otherwise go on pulling the camera away from the claim
    // position.
    TweensOf(*this).Kill(&HandCamera->transform());
    HandCamera->transform().SetLocalPosition(ClaimCameraPosition);
  }
  object->transform().SetLocalPosition(
      {CollectibleRings::ClaimStandX(ringId), CollectibleRings::ClaimStandY, CollectibleRings::ClaimStandZ});
  object->SetActive(true);
  placement->Init();
  const Ring ring = CollectibleRings::RingOf(ringId);
  if (HandRing* handRing = GetRing(ring.metal, ring.gem)) placement->AddRing(*handRing);
  placement->collectibleRingId = ringId;
  // The pieces stay saved until the ring stands on the hand: a claim left on its stand
  // (or a crash before it lands) can be claimed again.
  placement->onCollectibleRingLanded = [](int landed) { SaveInt(CollectedCountKey(landed).c_str(), 0); };
  // Joining the list makes the tip search, the waiting check and TryHide treat this stand like
  // those laid out by Add.
  _placements.emplace_back(placement);
  return true;
}

engine::Vector2 HandCustomizationMgr::ScreenPoint(engine::Vector3 world) const {
  return engine::RectTransformUtility::WorldToScreenPoint(ScreenCamera(), world);
}

// Shows "+count" at the merge point. The text fades in over 0.2 s, rises by 300 for 0.5 s, then
// fades out for another 0.5 s, so it is switched off about one second after the merge.
void HandCustomizationMgr::ShowCoinCountOnMerge(int count, engine::Vector3 position) {
  if (!CoinCountOnMerge) return;
  engine::TweenManager& tweens = TweensOf(*this);
  engine::RectTransform& rect = Rect(*CoinCountOnMerge);
  // The fade targets the canvas group, while the scale and the rise target its rect. Both are
  // killed, as a second merge within that second would otherwise be hidden by the first one's
  // ending.
  tweens.Kill(CoinCountOnMerge.Get());
  tweens.Kill(&rect);
  // Inactive children are searched too, because the group is switched off at this point unless an
  // earlier count is still showing.
  if (auto* label = CoinCountOnMerge->GetComponentInChildren<engine::Label>(true))
    label->SetText("+" + std::to_string(count));
  CoinCountOnMerge->gameObject().SetActive(true);
  CoinCountOnMerge->SetAlpha(0);
  rect.SetLocalScale(engine::Vector3::one());
  engine::Vector2 local;
  if (auto* parent = dynamic_cast<engine::RectTransform*>(rect.parent()))
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, ScreenPoint(position), nullptr,
                                                                     local);
  rect.SetAnchoredPosition(local);
  engine::DoFade(*CoinCountOnMerge, 1, 0.2f);
  engine::DoScale(rect, 1.5f, 0.2f).SetEase(engine::Ease::OutBack);
  const engine::Ref<engine::CanvasGroup> label = CoinCountOnMerge;
  engine::DoAnchorPos(rect, local + engine::Vector2{0, 300}, 0.5f).OnComplete([label] {
    if (!label) return;
    engine::DoFade(*label, 0, 0.5f).OnComplete([label] {
      if (label) label->gameObject().SetActive(false);
    });
  });
}

void HandCustomizationMgr::PlayMergeEffect(engine::Vector3 position) {
  if (!mergeEffect) return;
  mergeEffect->transform().SetPosition(position);
  mergeEffect->gameObject().SetActive(true);
  mergeEffect->Play();
}

void HandCustomizationMgr::ShowRingName(engine::Vector3 position, const std::string& message) {
  if (HandCustomizationPopupMessagesMgr) HandCustomizationPopupMessagesMgr->Add(position, message);
}

// Tells whether a tip exists, but also acts on the answer: it brings back the finish button when
// no move is left and starts a tutorial line that has not been passed yet.
bool HandCustomizationMgr::CanShowTip() {
  const bool dragging = HandCustomizationTouchTracker && HandCustomizationTouchTracker->IsTouchActive();
  if (dragging || _isStoreOpened || !HandCustomizationModel || HandCustomizationModel->IsLandActive())
    return false;
  const RingTipSearch::Tip tip = RingTipSearch::Find(TipSnapshot(_placements, *HandCustomizationModel));
  if (tip.kind == RingTipSearch::Kind::None) {
    // A tutorial line hides this button until it is passed. With no move left to pass it by, the
    // player would have no way out of the screen.
    if (FinishButton) FinishButton->gameObject().SetActive(true);
    return false;
  }
  // Despite its name, mergeTutorialIsShown is set for the drag line as well, so one line at a time
  // is up.
  if (isRingTutorialEnabled && !mergeTutorialIsShown) {
    if (tip.kind == RingTipSearch::Kind::Merge && NeedToShowMergeTutorial()) ShowMergeTutorial();
    if (tip.kind == RingTipSearch::Kind::Drag && NeedToShowDragTutorial()) ShowDragTutorial();
  }
  return true;
}

// Gives the two ends of a suggested move in viewport coordinates. Both stay (0, 0) when there is
// no model, no tip or no camera, so callers can take equal points as no tip.
void HandCustomizationMgr::FindTipPair(engine::Vector2& p1, engine::Vector2& p2) {
  p1 = p2 = {0, 0};
  if (!HandCustomizationModel) return;
  const RingTipSearch::Tip tip = RingTipSearch::FindPair(TipSnapshot(_placements, *HandCustomizationModel));
  if (tip.kind == RingTipSearch::Kind::None) return;
  const engine::Camera* camera = ScreenCamera();
  if (!camera) return;
  const auto& spots = HandCustomizationModel->GetAllPlaceholders();
  const auto viewport = [camera](engine::Vector3 world) {
    const engine::Vector3 v = camera->WorldToViewportPoint(world);
    return engine::Vector2{v.x, v.y};
  };
  engine::Vector3 from;
  // The move starts at a stand or at a spot on the hand, and ends at a spot in either case. The
  // indices fit because the snapshot was taken from these same lists in this call.
  if (tip.fromPlacement) {
    const auto& placement = _placements[static_cast<std::size_t>(*tip.fromPlacement)];
    from = placement->GetContent()->transform().position();
  } else {
    from = spots[static_cast<std::size_t>(tip.fromSpot)]->transform().position();
  }
  p1 = viewport(from);
  p2 = viewport(spots[static_cast<std::size_t>(tip.toSpot)]->transform().position());
}

bool HandCustomizationMgr::NeedToShowDragTutorial() {
  return shell::Prefs().GetInt(DragTutorialPref, 0) == 0;
}

bool HandCustomizationMgr::NeedToShowMergeTutorial() {
  return shell::Prefs().GetInt(MergeTutorialPref, 0) == 0;
}

// Hides the finish button and brings the line in after a delay of 0.5 s and a fade of 0.5 s, so it
// is fully visible after one second. Without a text group nothing changes, not even the flag.
void HandCustomizationMgr::ShowTutorialLine(const char* key) {
  if (!tutorialTextGroup) return;
  engine::TweenManager& tweens = TweensOf(*this);
  tweens.Kill(tutorialTextGroup.Get());
  mergeTutorialIsShown = true;
  if (FinishButton) FinishButton->gameObject().SetActive(false);
  tutorialTextGroup->gameObject().SetActive(true);
  if (tutorialText) tutorialText->SetText(shell::Localization::GetTranslation(key));
  tutorialTextGroup->SetAlpha(0);
  engine::DoFade(*tutorialTextGroup, 1, TutorialFade).SetDelay(TutorialFade);
}

// The pass is saved at once rather than after the fade, so leaving during the fade does not bring
// the line back on a later visit.
void HandCustomizationMgr::PassTutorialLine(const char* pref) {
  mergeTutorialIsShown = false;
  if (FinishButton) FinishButton->gameObject().SetActive(true);
  if (tutorialTextGroup) {
    // A fade-in still waiting out its delay would otherwise start later and work against this
    // fade-out.
    TweensOf(*this).Kill(tutorialTextGroup.Get());
    const engine::Ref<engine::CanvasGroup> group = tutorialTextGroup;
    engine::DoFade(*tutorialTextGroup, 0, TutorialFade).OnComplete([group] {
      if (group) group->gameObject().SetActive(false);
    });
  }
  SaveInt(pref, 1);
}

void HandCustomizationMgr::ShowDragTutorial() { ShowTutorialLine(DragTutorialKey); }

void HandCustomizationMgr::PassDragTutorial() { PassTutorialLine(DragTutorialPref); }

void HandCustomizationMgr::ShowMergeTutorial() { ShowTutorialLine(MergeTutorialKey); }

void HandCustomizationMgr::PassMergeTutorial() { PassTutorialLine(MergeTutorialPref); }

// This and the three getters after it ask the skin selector. Without one, materials are null and
// colours are white.
std::shared_ptr<engine::Material> HandCustomizationMgr::GetHandsMatetial() {
  return HandCustomizationSkinSelector ? HandCustomizationSkinSelector->GetSelectedHandsMaterial() : nullptr;
}

engine::Color HandCustomizationMgr::GetHandsColor() {
  return HandCustomizationSkinSelector ? HandCustomizationSkinSelector->GetSelectedHandsColor()
                                       : engine::Color::white();
}

std::shared_ptr<engine::Material> HandCustomizationMgr::GetHandMaterialOnLevel(int level) {
  return HandCustomizationSkinSelector ? HandCustomizationSkinSelector->GetHandMaterialOnLevel(level)
                                       : nullptr;
}

engine::Color HandCustomizationMgr::GetHandsColorOnLevel(int level) {
  return HandCustomizationSkinSelector ? HandCustomizationSkinSelector->GetHandsColorOnLevel(level)
                                       : engine::Color::white();
}

// Decorates with the model chosen in Init. Without a model the hand is left as it is.
void HandCustomizationMgr::DecorateWithSelected(match::PlayerRightHand& hand) {
  if (HandCustomizationModel) HandCustomizationModel->DecorateWithSelected(hand);
}

void HandCustomizationMgr::DecorateByLevel(match::PlayerRightHand& hand, int level) {
  if (HandCustomizationModel) HandCustomizationModel->DecorateByLevel(hand, level);
}

}  // namespace progression
