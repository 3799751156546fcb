#pragma once

#include <array>
#include <functional>
#include <optional>

#include "match/BotPlayer.h"
#include "match/GameMgr.h"
#include "match/MainPlayer.h"

namespace match::testing {

// A match whose finish only records that it came.
class ScriptedMatch : public GameMgr {
 public:
  bool finished = false;
  engine::Routine FinishCoroutine() override {
    finished = true;
    co_return;
  }
};

// The human seat with a loadout chosen by the test.
class ScriptedHuman : public MainPlayer {
 public:
  std::array<int, 15> loadout{};
  std::array<int, 15> Loadout() const override { return loadout; }
};

// The bot seat with its loadout and its lines chosen by the test; the rest of
// its turn (think, rope, pieces, block offers) is the bot's own.
class ScriptedBot : public BotPlayer {
 public:
  std::array<int, 15> loadout{};
  std::function<std::optional<rules::Move>()> chooser;
  std::array<int, 15> Loadout() const override { return loadout; }
  std::optional<rules::Move> ChooseMove() override { return chooser ? chooser() : std::nullopt; }
};

}  // namespace match::testing
