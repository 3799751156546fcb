#pragma once

#include <cstdint>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace progression {
class NewItemsFillerBarMgr;
}

namespace match {

class MoneyMgr;

// The abstract match manager: base of the bot-match manager and of the
// online match manager. The scene root creates one per match and destroys it
// before the next.
class GameMgr : public engine::Component {
 public:
  static inline GameMgr* Agent = nullptr;

  static constexpr int PlayerIdNone = -1;
  static constexpr int PlayerIdMain = 0;
  static constexpr int PlayerIdOpponent = 1;

  bool IsPrivateGame = false;
  engine::Ref<progression::NewItemsFillerBarMgr> NewItemsFillerBarMgr;
  engine::Ref<match::MoneyMgr> MoneyMgr;  // the money stacks, reset when a match starts
  std::int64_t lastPlayerScore = 0;
  std::int64_t lastOpponentScore = 0;

  virtual void Init() = 0;
  virtual void TryRun() = 0;
  bool IsStarted() const { return _isStarted; }

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  bool _isStarted = false;
  int _additionalMoves = 0;
};

}  // namespace match
