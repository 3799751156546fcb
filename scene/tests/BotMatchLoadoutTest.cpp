#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "match/Player.h"
#include "progression/ChessUpgradeMgr.h"
#include "scene/tests/BotMatchFixture.h"
#include "shell/saved/Stores.h"

namespace scene {
namespace {

// Kinds from pawn (0) to king (5), with both ends of the range in every
// container, so a bot slot pushed past either end would show.
constexpr const char* kSavedLoadout = "501234505432105";

int SavedSlot(int slot) { return kSavedLoadout[slot] - '0'; }

class BotMatchLoadout : public testing::BotMatchFixture, public ::testing::WithParamInterface<int> {
 protected:
  void StartAtLevel(int level) {
    BootAtLevel(level, [](engine::PrefsStore& prefs) {
      EXPECT_TRUE(prefs.SetString(progression::ChessUpgradeMgr::ChessPosKey, kSavedLoadout).ok());
    });
    StartMatch();
  }

  // The kinds a seat was dealt, slot by slot: container c holds slots 5c to 5c + 4.
  static std::vector<int> Dealt(const match::Player& seat) {
    std::vector<int> kinds;
    const match::Player::Supply& supply = seat.GetSupply();
    for (int c = 0; c < supply.ContainerCount(); ++c)
      for (const auto& piece : supply.PiecesOf(c)) kinds.push_back(piece ? piece->Value : -1);
    return kinds;
  }
  static std::vector<int> SavedSlots(int count) {
    std::vector<int> slots;
    for (int slot = 0; slot < count; ++slot) slots.push_back(SavedSlot(slot));
    return slots;
  }
  static void ExpectLoadoutUnchanged() {
    EXPECT_EQ(shell::Prefs().GetString(progression::ChessUpgradeMgr::ChessPosKey, ""), kSavedLoadout);
    ASSERT_NE(progression::ChessUpgradeMgr::Agent, nullptr);
    const auto slots = progression::ChessUpgradeMgr::Agent->GetChessArray();
    EXPECT_EQ(std::vector<int>(slots.begin(), slots.end()), SavedSlots(15));
  }
};

// Below level 10 the bot's pieces are the player's own, slot for slot.
class BelowLevel10 : public BotMatchLoadout {};

TEST_P(BelowLevel10, BothSeatsAreDealtTheSavedLoadout) {
  StartAtLevel(GetParam());
  ASSERT_EQ(Match()->MainPlayer->GetTotalCount(), 10);
  EXPECT_EQ(Dealt(*Match()->MainPlayer), SavedSlots(10));
  EXPECT_EQ(Dealt(*Match()->OpponentPlayer), SavedSlots(10));
  ExpectLoadoutUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Levels, BelowLevel10, ::testing::Values(2, 9));

// From level 10 each bot slot may move one kind up or down, never past pawn
// or king; the human keeps the saved loadout and so does the save.
class FromLevel10 : public BotMatchLoadout {};

TEST_P(FromLevel10, TheBotsSlotsStayNearTheLoadoutAndWithinTheKinds) {
  StartAtLevel(GetParam());
  EXPECT_EQ(Dealt(*Match()->MainPlayer), SavedSlots(15));
  const std::vector<int> bot = Dealt(*Match()->OpponentPlayer);
  ASSERT_EQ(bot.size(), 15u);
  for (int slot = 0; slot < 15; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const int kind = bot[static_cast<std::size_t>(slot)];
    EXPECT_GE(kind, 0);
    EXPECT_LE(kind, 5);
    EXPECT_LE(std::abs(kind - SavedSlot(slot)), 1);
  }
  ExpectLoadoutUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Levels, FromLevel10, ::testing::Values(10, 25));

}  // namespace
}  // namespace scene
