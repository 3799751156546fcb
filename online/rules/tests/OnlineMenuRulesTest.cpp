/*
 * Checks what the online menu shows and allows: stake buttons, the online button, stake offers,
 * the join code field and the friend tab. Rules are called with plain values and their results
 * compared, so no screen is needed. The friend tab tests pass each new state on to the next event,
 * in the order a player would cause them.
 */
#include <gtest/gtest.h>

#include "online/rules/FriendTabState.h"
#include "online/rules/JoinCodeField.h"
#include "online/rules/OnlineMenuRules.h"

namespace online {
namespace {

TEST(StakeButtonRules, GreyedWithEarnMoreUnlessTheCashCoversTheTier) {
  struct Case {
    std::int64_t cash, stake;
    bool interactable;
  };
  // A tier opens at exactly its price: 999 is too little for 1000, and 1000 is enough.
  for (const Case c : {Case{0, 1000, false}, Case{999, 1000, false}, Case{1000, 1000, true},
                       Case{999999, 1000000, false}, Case{5000000, 1000000, true}}) {
    const StakeButtonLook look = StakeButtonFor(c.cash, c.stake);
    EXPECT_EQ(look.interactable, c.interactable) << c.cash << " for " << c.stake;
    EXPECT_FLOAT_EQ(look.alpha, c.interactable ? 1.0f : 0.5f);
    EXPECT_EQ(look.canBetShown, c.interactable);
    EXPECT_EQ(look.noMoneyShown, !c.interactable);
  }
}

TEST(OnlineButtonRules, LockedBelowFiveShineUntilFirstOpenedStreakBadgeWhileWinning) {
  struct Case {
    int level, streak;
    bool played;
    OnlineButtonLook look;
  };
  // The streak badge does not depend on the lock: level 4 with a streak of 3 is locked and still
  // shows it. The shine needs an unlocked button that was not played yet, so level 1 has none.
  for (const Case c : {Case{1, 0, false, {true, false, false}}, Case{4, 3, false, {true, true, false}},
                       Case{5, 0, false, {false, false, true}}, Case{5, 0, true, {false, false, false}},
                       Case{20, 2, true, {false, true, false}}}) {
    const OnlineButtonLook look = OnlineButtonFor(c.level, c.streak, c.played);
    EXPECT_EQ(look.locked, c.look.locked) << "level " << c.level;
    EXPECT_EQ(look.streakShown, c.look.streakShown) << "level " << c.level;
    EXPECT_EQ(look.shineOn, c.look.shineOn) << "level " << c.level;
  }
  EXPECT_FALSE(CanOpenOnline(4));
  EXPECT_TRUE(CanOpenOnline(5));
}

TEST(AcceptStakeRules, NoteShownExactlyWhenAcceptIsOff) {
  for (const auto& [cash, stake] :
       {std::pair<std::int64_t, std::int64_t>{0, 1000}, {1000, 1000}, {9999, 10000}}) {
    const AcceptStakeLook look = AcceptStakeFor(cash, stake);
    EXPECT_EQ(look.acceptInteractable, cash >= stake);
    // The two flags must be opposites, so Accept is never off without the note that explains it.
    EXPECT_NE(look.acceptInteractable, look.notEnoughMoneyShown);
  }
}

TEST(AcceptStakeRules, OnlyTheFourTiersAreShownAsAnOffer) {
  for (const std::int64_t tier : {1000, 10000, 100000, 1000000}) EXPECT_EQ(ShownStakeOffer(tier), tier);
  // An offer must equal a tier, not just lie between two: 5000 is refused, and so are the near
  // misses 999 and 1000001.
  for (const std::int64_t bad : {0, -1000, 1, 999, 5000, 2000000, 1000001})
    EXPECT_FALSE(ShownStakeOffer(bad)) << bad;
}

TEST(JoinCodeField, KeepsOnlyTheAlphabetAndTheLength) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The length limit counts kept characters, not typed ones, so spaces and dashes cost nothing. In
  // "code: xy7" the o is dropped because the alphabet has no O, which leaves CDEXY7.
  for (const Case c : {Case{"ABC234", "ABC234"}, Case{"abc234", "ABC234"}, Case{" AB-C2 34 ", "ABC234"},
                       Case{"ABC2345678", "ABC234"}, Case{"O0I1L", ""}, Case{"code: xy7\n", "CDEXY7"},
                       Case{"\xD0\x9A\xD0\xBE\xD0\xB4", ""}, Case{"", ""}}) {
    EXPECT_EQ(FilterJoinCode(c.typed), c.kept) << c.typed;
  }
  EXPECT_TRUE(IsCompleteJoinCode("ABC234"));
  EXPECT_FALSE(IsCompleteJoinCode("ABC23"));
  // Six characters long, but 0 is not in the alphabet, so length alone does not make a code
  // complete.
  EXPECT_FALSE(IsCompleteJoinCode("ABC230"));
}

TEST(FriendTabState, CreateFlowShowsTheCodeOnlyWhileTheTabIsShown) {
  FriendTab tab = OnStakeChosen(FriendTab::Main);
  EXPECT_EQ(tab, FriendTab::WaitingForRoom);
  // A code that arrives while the tab is hidden leaves the state waiting, and the same state still
  // accepts it once the tab is shown.
  EXPECT_EQ(OnRoomCode(tab, false), FriendTab::WaitingForRoom);
  tab = OnRoomCode(tab, true);
  EXPECT_EQ(tab, FriendTab::RoomReady);
  const FriendTabPanels ready = PanelsOf(tab);
  EXPECT_TRUE(ready.createPanel && ready.cancelButton);
  EXPECT_FALSE(ready.mainMenu || ready.waitingPanel || ready.joinPanel);
  EXPECT_EQ(OnReset(tab), FriendTab::Main);
}

TEST(FriendTabState, JoinFlowIgnoresAnEmptyCode) {
  FriendTab tab = OnShowJoin(FriendTab::Main);
  const FriendTabPanels join = PanelsOf(tab);
  EXPECT_TRUE(join.joinPanel && join.cancelButton);
  EXPECT_FALSE(join.mainMenu || join.createPanel);
  // The flag says that the code is empty; the join panel then stays up for another try.
  EXPECT_EQ(OnJoin(tab, true), FriendTab::JoinPanel);
  tab = OnJoin(tab, false);
  EXPECT_EQ(tab, FriendTab::Joining);
  const FriendTabPanels joining = PanelsOf(tab);
  EXPECT_FALSE(joining.mainMenu || joining.joinPanel || joining.cancelButton || joining.createPanel);
  EXPECT_EQ(OnMatchFound(tab), FriendTab::MatchFound);
  const FriendTabPanels main = PanelsOf(FriendTab::Main);
  EXPECT_TRUE(main.mainMenu);
  EXPECT_FALSE(main.cancelButton || main.joinPanel || main.createPanel || main.waitingPanel);
}

}  // namespace
}  // namespace online
