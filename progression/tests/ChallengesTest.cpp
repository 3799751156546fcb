/*
 * Tests the challenges menu, its row pool and the button that opens it. Stars and best scores are
 * stored through static methods of ChallengesMgr, and Init turns them, together with the player's
 * level, into the summary on the open button. Showing the menu fills rows from a pool, so a row is
 * looked up by its challenge id. Stars saved after Init show up in the summary once Init runs
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/challenges/ChallengeButtonContainer.h"
#include "progression/challenges/ChallengesMgr.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/pools/PartsPool.h"
#include "shell/sound/Haptic.h"

namespace progression {
namespace {

class Challenges : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    engine::GameObject& canvasObject = world.CreateUIObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    mgr = &ChallengesMgr::Build(world, canvasObject.transform(), canvasObject.transform());
    // A count of 10 gives round totals, 30 stars in all; it must be set before a test calls Init.
    mgr->ChallengesCnt = 10;
  }
  ChallengeButtonContainer& Row(int id) const {
    for (const auto& part : mgr->challengesCotainers->GetActive()) {
      auto* row = part->GetComponent<ChallengeButtonContainer>();
      if (row && row->ChallengeId == id) return *row;
    }
    // A reference has to be returned even when no row matches, so the failure is recorded and the
    // first active row stands in. This needs at least one active row.
    ADD_FAILURE() << "no row " << id;
    return *mgr->challengesCotainers->GetActive().front()->GetComponent<ChallengeButtonContainer>();
  }
  ChallengesMgr* mgr = nullptr;
};

TEST_F(Challenges, RowsShowTheirStarsOrTheLevelThatOpensThem) {
  AtLevel(4);
  ChallengesMgr::SetChallengeStarsCnt(1, 2);
  mgr->Init();
  Step();
  mgr->OpenChallengesMenu->onClick.Invoke();
  EXPECT_TRUE(mgr->ChallengesMenu->activeSelf());
  ASSERT_EQ(mgr->challengesCotainers->GetActive().size(), 10u);
  ChallengeButtonContainer& first = Row(1);
  EXPECT_EQ(first.numberOutput->text(), "1");
  EXPECT_TRUE(first.openButton->gameObject().activeSelf());
  EXPECT_FALSE(first.lockedContent->activeSelf());
  EXPECT_TRUE(first.stars[0]->activeSelf() && first.stars[1]->activeSelf());
  EXPECT_FALSE(first.stars[2]->activeSelf());
  ChallengeButtonContainer& second = Row(2);
  EXPECT_TRUE(second.lockedContent->activeSelf());
  EXPECT_FALSE(second.openButton->gameObject().activeSelf());
  // At level 4 challenge 1 is open, while challenge 2 stays locked and names level 6 as the one to
  // pass.
  EXPECT_EQ(second.availableAtOutput->text(), "pass level 6");
  // Opening the menu again reuses the rows.
  mgr->CloseChallengesMenu->onClick.Invoke();
  EXPECT_FALSE(mgr->ChallengesMenu->activeSelf());
  mgr->ShowChallengesMenu();
  // Still 10 and not 20: closing gives the rows back, or they are filled again in place.
  EXPECT_EQ(mgr->challengesCotainers->GetActive().size(), 10u);
}

TEST_F(Challenges, ARowsOpenButtonOnlyPulses) {
  AtLevel(10);
  mgr->Init();
  Step();
  mgr->ShowChallengesMenu();
  RunFor(1);
  shell::Haptic::Reset();  // the pulse limiter's memory of earlier tests' clocks
  // The request count carries on from earlier use, so the test compares the difference and not the
  // total.
  const int before = engine::Haptics::Current().requestCount();
  Row(1).openButton->onClick.Invoke();
  EXPECT_EQ(engine::Haptics::Current().requestCount(), before + 1);
  EXPECT_TRUE(mgr->ChallengesMenu->activeSelf());
}

TEST_F(Challenges, TheOpenButtonShowsTheCompletionAndShinesForAnUnstarredOpenChallenge) {
  AtLevel(20);
  ChallengesMgr::SetChallengeStarsCnt(1, 3);
  ChallengesMgr::SetChallengeStarsCnt(2, 2);
  ChallengesMgr::SetChallengeStarsCnt(3, 1);
  mgr->Init();
  // 3 + 2 + 1 = 6 stars out of 10 * 3 = 30 make 20%. The bar never looks quite empty: its fill
  // starts at 0.02, and 0.02 + 0.98 * 0.2 = 0.216.
  EXPECT_EQ(mgr->OpenButtonCompletionText->text(), "20.0% complete");
  EXPECT_FLOAT_EQ(mgr->OpenButtonFiller->fillAmount(), 0.216f);
  EXPECT_TRUE(mgr->OpenButtonShine->activeSelf());  // challenges 4 to 6 are open without a star
  for (int id = 4; id <= 6; ++id) ChallengesMgr::SetChallengeStarsCnt(id, 1);
  // Saving stars alone does not refresh the button, so Init runs again to work out the shine.
  mgr->Init();
  EXPECT_FALSE(mgr->OpenButtonShine->activeSelf());
  EXPECT_FALSE(mgr->ChallengesMenu->activeSelf());
}

TEST_F(Challenges, NoChallengesShowNoneComplete) {
  // With no challenges the star total is 0, and the share must come out as 0 instead of dividing
  // by it. The bar keeps its minimum of 0.02.
  mgr->ChallengesCnt = 0;
  mgr->Init();
  EXPECT_EQ(mgr->OpenButtonCompletionText->text(), "0.0% complete");
  EXPECT_FLOAT_EQ(mgr->OpenButtonFiller->fillAmount(), 0.02f);
}

TEST_F(Challenges, StarsAndBestScoresOnlyEverGrow) {
  ChallengesMgr::SetChallengeStarsCnt(7, 3);
  ChallengesMgr::SetChallengeStarsCnt(7, 2);
  EXPECT_EQ(ChallengesMgr::GetChallengeStarsCnt(7), 3);
  // Five billion does not fit in 32 bits, so this also proves that scores are stored at 64-bit
  // width. A challenge without a saved score reads as 0.
  ChallengesMgr::SetChallengeMaxScore(7, 5'000'000'000);
  ChallengesMgr::SetChallengeMaxScore(7, 12);
  EXPECT_EQ(ChallengesMgr::GetChallengeMaxScore(7), 5'000'000'000);
  EXPECT_EQ(ChallengesMgr::GetChallengeMaxScore(8), 0);
}

}  // namespace
}  // namespace progression
