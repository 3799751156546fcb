/*
 * Checks the booster screen shown before a match against a real wallet. Show opens the screen and
 * takes a callback; pressing a booster pays for it, and pressing it again gives the coins back.
 * Hide closes the screen and hands the picked boosters to the callback, after which they are spent
 * and the next showing starts empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "progression/pregame/PreGameBoosterButton.h"
#include "progression/pregame/PreGameBoosterMgr.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression {
namespace {

using Type = PreGameBoosterType;

class PreGameBoosters : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    wallet = &Make<shell::ResourcesMgr>("ResourcesMgr");
    // 250 coins pay for any one booster used here (100, 150 or 200) but not for the 200 and the
    // 100 together.
    EXPECT_TRUE(wallet->Set(shell::ResourceType::Coins, 250).ok());
    screen = &PreGameBoosterMgr::Build(world, world.CreateUIObject("Canvas").transform());
    screen->Init();
  }
  // Invokes the click event directly instead of going through the UI system. A type without a
  // button does nothing.
  void Press(Type type) {
    for (auto& button : screen->preGameBoosterButtons) {
      if (button->PreGameBoosterType == type) button->button->onClick.Invoke();
    }
  }
  int Coins() const { return wallet->Get(shell::ResourceType::Coins); }

  shell::ResourcesMgr* wallet = nullptr;
  PreGameBoosterMgr* screen = nullptr;
};

TEST_F(PreGameBoosters, PickingPaysTakingBackRefundsAndClosingHandsThePicksOver) {
  // Collects each call separately, so a callback that ran twice or with an empty list would show.
  std::vector<std::vector<Type>> handed;
  screen->Show([&](const std::vector<Type>& picked) { handed.push_back(picked); });
  EXPECT_TRUE(screen->IsVisible());
  Press(Type::X2Score);  // 100
  EXPECT_EQ(Coins(), 150);
  Press(Type::X2Score);
  EXPECT_EQ(Coins(), 250);
  EXPECT_TRUE(screen->SelectedBoosters().empty());
  Press(Type::NewBooster);  // 200
  Press(Type::X2Score);     // short of coins: nothing
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(screen->SelectedBoosters(), std::vector<Type>{Type::NewBooster});
  screen->Hide();
  EXPECT_FALSE(screen->IsVisible());
  EXPECT_EQ(handed, (std::vector<std::vector<Type>>{{Type::NewBooster}}));
}

TEST_F(PreGameBoosters, EachShowingStartsWithNothingPicked) {
  std::vector<Type> handed;
  screen->Show([&](const std::vector<Type>& picked) { handed = picked; });
  Press(Type::LongRope);  // 150
  screen->Hide();
  ASSERT_EQ(handed, std::vector<Type>{Type::LongRope});
  // The rope handed over is spent; the next showing neither lists it nor
  // refunds it when its button is pressed again: it is picked afresh.
  screen->Show([&](const std::vector<Type>& picked) { handed = picked; });
  EXPECT_TRUE(screen->SelectedBoosters().empty());
  for (auto& button : screen->preGameBoosterButtons) EXPECT_FALSE(button->isSelected);
  // 100 coins are left after the first rope, too few for another. From 200 a new purchase leaves
  // 50, while a wrong refund would leave 350.
  EXPECT_TRUE(wallet->Set(shell::ResourceType::Coins, 200).ok());
  Press(Type::LongRope);
  EXPECT_EQ(Coins(), 50);
  screen->Hide();
  EXPECT_EQ(handed, std::vector<Type>{Type::LongRope});
}

TEST_F(PreGameBoosters, ClosingWithoutACallbackOnlyHides) {
  screen->Show({});
  Press(Type::X2Score);
  screen->Hide();
  EXPECT_FALSE(screen->IsVisible());
  // The pick stays paid for, 250 - 100, even with no callback to receive it.
  EXPECT_EQ(Coins(), 150);
}

}  // namespace
}  // namespace progression
