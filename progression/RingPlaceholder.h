#pragma once

#include <optional>
#include <string>

#include "engine/scene/Routine.h"
#include "progression/hand/HandItemPlaceholder.h"
#include "progression/rules/RingLevels.h"

namespace progression {

class HandRing;

// A ring spot of the hand: a finger's spot, a spare spot beside the hand, or a gold
// spare spot. Its ring's metal and gem are saved under
// "PlaceholderPref_" + the object's name + "_MetalPref" / "_GemPref" (-1 when empty)
// in the preferences store and mirrored in the secure store, which wins at start-up.
// The saved values change when a ring drops onto the spot, is granted or reset, and
// when a ring lifted from it lands elsewhere: a ring still in the air stays saved
// where it was lifted, so quitting mid-drag loses no ring.
class RingPlaceholder : public HandItemPlaceholder {
 public:
  static constexpr const char* KeyPrefix = PlaceholderPref;
  static constexpr const char* MetalLevelSubPref = "_MetalPref";
  static constexpr const char* GemLevelSubPref = "_GemPref";
  static constexpr float MergePulseSeconds = 0.5f;

  // Accepts rings only in gold mode.
  bool IsGoldMode = false;

  std::string MetalKey() const;
  std::string GemKey() const;
  // The ring the stores hold for this spot, none when empty.
  std::optional<Ring> SavedRing() const;
  // The ring on the spot now, none when empty.
  std::optional<Ring> RingOnSpot() const;

  // Start-up: the secure store's ring (when its metal is 0 or more) replaces the
  // preferences' one; a saved ring is put on the spot.
  void Init() override;
  bool CanLandRing(const HandRing& handRing) const override;
  // Saves the ring that will sit here (a merge saves the next metal) before it flies in.
  void Land(HandItem& handItem, bool needToAddCoins) override;
  HandCustomizationPlacementContentType GetContentType() const override {
    return HandCustomizationPlacementContentType::Ring;
  }
  // Lifts the ring off the spot; its saved values stay until ForgetSavedRing.
  HandItem* ExtractContent() override;
  void Merge(HandItem& prev, HandItem& cur) override;

  // A ring lifted from here has landed on another spot.
  void ForgetSavedRing();
  // A granted ring: saved and put on the spot; it pays nothing and shows no name.
  void AddRing(int metalLevel, int gemLevel);
  // Copies the preferences' values to the secure store.
  void UpdateKeychain();
  // Saves the spot empty in both stores; the ring object on it is left alone.
  void ResetHolder();

 private:
  void Save(int metal, int gem);
  engine::Routine MergePulse(engine::Ref<HandRing> ring);
};

}  // namespace progression
