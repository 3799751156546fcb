/*
 * Keeps one spot's ring in step with the two integers saved for it. Save writes metal and gem to
 * the preferences and then mirrors them to the secure store, while Init goes the other way and
 * puts the saved ring on the spot. Land saves the outcome before any merge is shown, so Merge only
 * swaps the ring objects and plays the pulse. During that pulse _isLanding is true, and MergePulse
 * clears it at the end.
 */
#include "progression/RingPlaceholder.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/hand/HandRing.h"
#include "shell/saved/CloudSaveIOS.h"
#include "shell/saved/Stores.h"

namespace progression {

std::string RingPlaceholder::MetalKey() const { return GetPrefName() + MetalLevelSubPref; }

std::string RingPlaceholder::GemKey() const { return GetPrefName() + GemLevelSubPref; }

// Metal alone decides whether the spot is empty. A gem of -1 beside a metal of 0 or more is still
// a ring.
std::optional<Ring> RingPlaceholder::SavedRing() const {
  const int metal = shell::Prefs().GetInt(MetalKey(), -1);
  if (metal < 0) return std::nullopt;
  return Ring{metal, shell::Prefs().GetInt(GemKey(), -1)};
}

// The cast yields null for an empty spot and for content that is no ring, so one test covers both.
std::optional<Ring> RingPlaceholder::RingOnSpot() const {
  const auto* ring = dynamic_cast<const HandRing*>(GetContent());
  if (!ring) return std::nullopt;
  return ring->GetRing();
}

// The preferences must be written first, because UpdateKeychain reads its values back from them.
void RingPlaceholder::Save(int metal, int gem) {
  // Saved values: the stores take every write and report a failed save to the player themselves.
  shell::Prefs().SetInt(MetalKey(), metal).IgnoreError();
  shell::Prefs().SetInt(GemKey(), gem).IgnoreError();
  shell::Prefs().Save().IgnoreError();
  UpdateKeychain();
}

void RingPlaceholder::UpdateKeychain() {
  // Logged there; the preferences hold the same values.
  shell::CloudSaveIOS::CloudWriteInt(MetalKey(), shell::Prefs().GetInt(MetalKey(), -1)).IgnoreError();
  shell::CloudSaveIOS::CloudWriteInt(GemKey(), shell::Prefs().GetInt(GemKey(), -1)).IgnoreError();
}

void RingPlaceholder::ResetHolder() { Save(-1, -1); }

void RingPlaceholder::Init() {
  _isLanding = false;
  const auto secureMetal = shell::CloudSaveIOS::CloudTryReadInt(MetalKey());
  // The secure pair is taken as a whole: when its gem is missing or unreadable, -1 is stored, so a
  // gem left in the preferences can't be joined to another ring's metal. A failed, absent or
  // negative secure metal leaves the preferences as they are.
  if (secureMetal.ok() && secureMetal.value() && *secureMetal.value() >= 0) {
    const auto secureGem = shell::CloudSaveIOS::CloudTryReadInt(GemKey());
    const int gem = secureGem.ok() && secureGem.value() ? *secureGem.value() : -1;
    shell::Prefs().SetInt(MetalKey(), *secureMetal.value()).IgnoreError();
    shell::Prefs().SetInt(GemKey(), gem).IgnoreError();
  }
  const std::optional<Ring> saved = SavedRing();
  HandCustomizationMgr* mgr = HandCustomizationMgr::Agent;
  if (!saved || !mgr) return;
  if (HandRing* ring = mgr->GetRing(saved->metal, saved->gem)) {
    _content = ring;
    ring->Follow(&transform(), true);
  }
}

bool RingPlaceholder::CanLandRing(const HandRing& handRing) const {
  return RingLevels::CanLand(RingOnSpot(), handRing.GetRing(), GetContent() == &handRing);
}

void RingPlaceholder::Land(HandItem& handItem, bool needToAddCoins) {
  // Read before the base call lands the item, so it tells whether the spot was occupied on
  // arrival. A ring of metal 2 is saved as 2 on an empty spot and as 3 on an occupied one, with
  // its gem unchanged.
  const bool merge = GetContent() != nullptr;
  HandItemPlaceholder::Land(handItem, needToAddCoins);
  if (const auto* ring = dynamic_cast<const HandRing*>(&handItem))
    Save(merge ? ring->MetalLevel + 1 : ring->MetalLevel, ring->GemLevel);
}

HandItem* RingPlaceholder::ExtractContent() { return HandItemPlaceholder::ExtractContent(); }

void RingPlaceholder::ForgetSavedRing() { Save(-1, -1); }

// The merged ring is worked out from prev alone; cur is only handed back. Without a manager, or
// when prev is no ring, both rings are left untouched.
void RingPlaceholder::Merge(HandItem& prev, HandItem& cur) {
  HandCustomizationMgr* mgr = HandCustomizationMgr::Agent;
  auto* previous = dynamic_cast<HandRing*>(&prev);
  if (!mgr || !previous) return;
  const Ring merged = RingLevels::Merged(previous->GetRing());
  HandRing* ring = mgr->GetRing(merged.metal, merged.gem);
  for (HandItem* old : {&prev, &cur}) {
    mgr->ReturnRing(*old);
    old->gameObject().SetActive(false);
  }
  if (!ring) return;
  _content = ring;
  ring->Follow(&transform(), true);
  _isLanding = true;
  StartRoutine(MergePulse(ring));
  mgr->PlayMergeEffect(ring->transform().position());
  if (mgr->NeedToShowMergeTutorial()) mgr->PassMergeTutorial();
}

// t gains 2 per second, so the pulse lasts half a second: the scale factor is 1 at the start,
// peaks at 1.2 when t is 0.5, and returns to 1.
engine::Routine RingPlaceholder::MergePulse(engine::Ref<HandRing> ring) {
  const engine::Ref<RingPlaceholder> self(this);
  ring->GenMessage(true);
  const engine::Vector3 scale = ring->transform().localScale();
  float t = 0.0f;
  while (t < 1.0f) {
    // Breaks instead of returning, so _isLanding is still cleared when the ring has gone.
    if (!ring) break;
    ring->transform().SetLocalScale(scale * (1.0f + 0.2f * std::sin(std::numbers::pi_v<float> * t)));
    co_await engine::NextFrame();
    // The spot itself may be destroyed during the wait, so no member may be touched before this
    // test.
    if (!self) co_return;
    t += 2.0f * engine::Time::deltaTime();
  }
  // The last step can carry t past 1, so the exact starting scale is put back.
  if (ring) ring->transform().SetLocalScale(scale);
  _isLanding = false;
}

// Saving comes before the manager is needed, so a grant made without one is kept for a later Init.
// A negative metal reads back as no ring and places nothing.
void RingPlaceholder::AddRing(int metalLevel, int gemLevel) {
  if (GetContent()) engine::Log::Error("Adding ring when content is present");
  Save(metalLevel, gemLevel);
  _isLanding = false;
  HandCustomizationMgr* mgr = HandCustomizationMgr::Agent;
  const std::optional<Ring> saved = SavedRing();
  if (!mgr || !saved) return;
  if (HandRing* ring = mgr->GetRing(saved->metal, saved->gem)) {
    _content = ring;
    ring->Follow(&transform(), true);
  }
}

}  // namespace progression
