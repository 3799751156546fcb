#pragma once

#include "shell/wallet/ResourceType.h"

#include "base/Result.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace shell {

// The wallet of coins and boosters. Nothing is kept in memory: every Get
// reads the stores, every Set writes and flushes them and announces the new
// value. A write whose authoritative store refused it (the secure store for
// coins) is reported to the caller and announced to nobody; a flush that fails
// is the storage's own failure event (the player is told that progress cannot
// be saved), since the value itself is taken.
class ResourcesMgr : public engine::Component {
 public:
  static constexpr const char* MoveBoosterId = "Move";
  static constexpr const char* BlockBoosterId = "Block";
  static constexpr const char* ShuffleBoosterId = "Shuffle";
  static constexpr const char* HammerBoosterId = "Hammer";
  static constexpr const char* HintBoosterId = "Hint";
  static constexpr const char* CoinsKey = "CoinsCount";
  static constexpr const char* MoneyKey = "TotalNetWorthPref";
  static constexpr const char* LifeKey = "Lives";
  static constexpr const char* BoosterKeyPrefix = "Booster_";

  static inline engine::Ref<ResourcesMgr> Agent;

  // (type, id, new value), raised by every Set that was taken, after the flush.
  engine::Event<ResourceType, const std::string&, int> OnResourceChanged;

  void Init();
  // A missing coin entry reads -1 (the first-launch grant looks for it); a
  // booster without an id or an unknown type reads 0 with a warning.
  int Get(ResourceType type, const std::string& id = {}) const;
  // A booster without an id or an unknown type writes nothing, but still
  // flushes and raises the event. An Error when the coin balance could not be
  // written: nothing is announced then.
  base::Status Set(ResourceType type, int value, const std::string& id = {});
  // No check of sign; a sum beyond the 32-bit range stops at its end. A missing
  // balance counts from 0; a coin balance that cannot be read is left alone and
  // reported.
  base::Status Add(ResourceType type, int amount, const std::string& id = {});
  // False when the balance is short, cannot be read, or the new one cannot be written.
  bool Spend(ResourceType type, int amount, const std::string& id = {});

  void OnDestroy() override;

 private:
  // The entry write of Set: nothing for an unknown resource, an Error when refused.
  static base::Status Write(ResourceType type, int value, const std::string& id);
  static bool Known(ResourceType type, const std::string& id);
  static void WarnUnknown(ResourceType type, const std::string& id);
};

}  // namespace shell
