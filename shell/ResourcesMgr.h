#pragma once

#include "shell/ResourceType.h"

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace shell {

// The wallet of coins and boosters. Nothing is kept in memory: every Get
// reads the stores, every Set writes and flushes them and announces the new
// value.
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

  // (type, id, new value), raised by every Set that wrote.
  engine::Event<ResourceType, const std::string&, int> OnResourceChanged;

  void Init();
  int Get(ResourceType type, const std::string& id = {}) const;
  // A booster without an id or an unknown type writes nothing and raises nothing.
  void Set(ResourceType type, int value, const std::string& id = {});
  // No check of sign or result; a coin balance that cannot be read is left alone.
  void Add(ResourceType type, int amount, const std::string& id = {});
  bool Spend(ResourceType type, int amount, const std::string& id = {});

  void OnDestroy() override;

 private:
  static bool Known(ResourceType type, const std::string& id);
  static void WarnUnknown(ResourceType type, const std::string& id);
};

}  // namespace shell
