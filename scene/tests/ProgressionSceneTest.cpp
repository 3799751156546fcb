#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "board/rules/Board.h"
#include "board/rules/LevelRecipes.h"
#include "board/rules/SetOperations.h"
#include "economy/store/ShopMgr.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/GameMgr.h"
#include "match/LevelMgr.h"
#include "match/ScoreMgr.h"
#include "platform/GameServices.h"
#include "platform/PublisherSdk.h"
#include "progression/AchievementMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/boosters/BoosterButton.h"
#include "progression/boosters/IBoosterTarget.h"
#include "progression/levels/LevelsOutputContainer.h"
#include "progression/levels/LevelsOutputLevel.h"
#include "progression/streaks/BoosterStreakMgr.h"
#include "progression/streaks/BoosterUnlockPanel.h"
#include "progression/streaks/GoldStreakController.h"
#include "progression/streaks/GoldStreakMgr.h"
#include "scene/GameSystemRoot.h"
#include "scene/tests/BotMatchFixture.h"
#include "shell/SceneKit.h"
#include "shell/pools/PartsPool.h"
#include "shell/wallet/ResourcesMgr.h"

namespace scene {
namespace {

using progression::BoosterButton;
using shell::BoosterType;
using shell::ResourceType;

// The bot match as the booster bar reaches it, until the match applies boosters itself.
class FakeBotMatch : public match::GameMgr, public progression::IBoosterTarget {
 public:
  void Init() override { Agent = this; }
  void TryRun() override {}
  engine::Routine FinishCoroutine() override { co_return; }
  void ApplyBooster(BoosterType type) override { applied.push_back(type); }
  std::vector<BoosterType> applied;
};

class ProgressionScene : public testing::BotMatchFixture {
 protected:
  void BootAtLevel(int level, int boosterStreak = 0) {
    BotMatchFixture::BootAtLevel(level, [&](engine::PrefsStore& prefs) {
      EXPECT_TRUE(prefs.SetInt(progression::BoosterStreakMgr::StreakKey, boosterStreak).ok());
      // Past the upgrade board's tutorial: a won match's money keeps the room playable.
      EXPECT_TRUE(prefs.SetInt(progression::ChessUpgradeMgr::CollectionTutorialKey, 1).ok());
    });
  }

  void WinMatch() { PlayMatchEndedBy(engine::KeyCode::W); }
  void LoseMatch() { PlayMatchEndedBy(engine::KeyCode::F); }

  std::vector<engine::Ref<BoosterButton>> BoosterBar() {
    engine::GameObject& bar =
        shell::SceneKit::Panel(*world, "BoosterBar", scene.canvas->transform(), {1000, 300});
    static_cast<engine::RectTransform&>(bar.transform()).SetAnchoredPosition({0, -900});
    auto buttons =
        BoosterButton::BuildRow(*world, bar.transform(), progression::BoosterButtonSettings::Load());
    for (const auto& button : buttons) {
      button->Init();
      button->Show(true);
    }
    world->RunFor(0.6f, Fps);
    return buttons;
  }

  static int Coins() { return shell::ResourcesMgr::Agent->Get(ResourceType::Coins); }
  static std::vector<nlohmann::json> Records() {
    return platform::PublisherSdk::Instance().Analytics().EventsNamed("item_transaction");
  }
};

TEST_F(ProgressionScene, BoostersBoughtWithCoinsChangeTheWalletAndReachTheBotMatch) {
  BootAtLevel(13);
  EXPECT_TRUE(shell::ResourcesMgr::Agent->Set(ResourceType::Coins, 120).ok());
  auto& match = world->CreateObject("TwoPlayersGameMgr").AddComponent<FakeBotMatch>();
  match.Init();
  const auto bar = BoosterBar();
  const std::size_t before = Records().size();

  Click("Canvas/BoosterBar/ShuffleBooster");
  EXPECT_EQ(Coins(), 70);
  Click("Canvas/BoosterBar/HintBooster");
  EXPECT_EQ(Coins(), 70 - scene.root->GameSettings.HintPrice);
  EXPECT_EQ(match.applied, (std::vector<BoosterType>{BoosterType::Shuffle, BoosterType::Hint}));
  const auto records = Records();
  ASSERT_EQ(records.size(), before + 6);
  EXPECT_EQ(records[before]["item"]["itemName"], "Coin");
  EXPECT_EQ(records[before]["balance"], 70);
  EXPECT_EQ(records[before]["level"], "13");
  EXPECT_EQ(records[before + 2]["placement"], "booster_shuffle_used");
  EXPECT_EQ(records[before + 5]["placement"], "booster_hint_used");
  // The records reach the SDK's file in the data folder.
  std::ifstream analytics(folder / "analytics.jsonl");
  const std::string text((std::istreambuf_iterator<char>(analytics)), {});
  EXPECT_NE(text.find("booster_shuffle_used"), std::string::npos);

  // Short of coins the shop opens over the match, and nothing is applied.
  Click("Canvas/BoosterBar/MoveBooster");
  EXPECT_TRUE(economy::ShopMgr::Agent->IsOpen());
  EXPECT_EQ(match.applied.size(), 2u);
  EXPECT_EQ(Coins(), 70 - scene.root->GameSettings.HintPrice);
}

TEST_F(ProgressionScene, ABoosterGivenOnThisLevelIsShownAloneOverADimmedScreen) {
  BootAtLevel(12);
  EXPECT_TRUE(shell::ResourcesMgr::Agent->Set(ResourceType::Coins, 0).ok());
  auto& match = world->CreateObject("TwoPlayersGameMgr").AddComponent<FakeBotMatch>();
  match.Init();
  engine::GameObject& bar =
      shell::SceneKit::Panel(*world, "BoosterBar", scene.canvas->transform(), {1000, 300});
  const auto buttons =
      BoosterButton::BuildRow(*world, bar.transform(), progression::BoosterButtonSettings::Load());
  for (const auto& button : buttons) {
    button->Init();
    button->Show(button->UnlockLevel() == 12);  // as the bar shows a booster given on the level
  }
  world->RunFor(0.6f, Fps);
  BoosterButton& hammer = *buttons[3];
  ASSERT_TRUE(hammer.IsFree());
  EXPECT_TRUE(hammer.fadeImg->activeSelf());
  EXPECT_TRUE(hammer.tutorialFinger->activeSelf());
  Click("Canvas/BoosterBar/HammerBooster");
  EXPECT_FALSE(hammer.fadeImg->activeSelf());
  EXPECT_EQ(match.applied, std::vector<BoosterType>{BoosterType::Hammer});
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(economy::ShopMgr::Agent->IsOpen());
}

TEST_F(ProgressionScene, InTheMoneyRoomWithNoBotMatchABoosterSpendsNothing) {
  BootAtLevel(13, 5);
  EXPECT_TRUE(shell::ResourcesMgr::Agent->Set(ResourceType::Coins, 500).ok());
  EXPECT_TRUE(shell::ResourcesMgr::Agent->Set(ResourceType::Booster, 2, "Hint").ok());
  ASSERT_EQ(match::GameMgr::Agent, nullptr);
  const auto bar = BoosterBar();
  ASSERT_TRUE(bar[0]->IsFree()) << "the extra move on a streak of five";
  engine::LogCapture log;
  for (const char* name : {"MoveBooster", "HintBooster", "ShuffleBooster", "HammerBooster"})
    Click(std::string("Canvas/BoosterBar/") + name);
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(shell::ResourcesMgr::Agent->Get(ResourceType::Booster, "Hint"), 2);
  EXPECT_FALSE(economy::ShopMgr::Agent->IsOpen());
  EXPECT_TRUE(bar[0]->IsFree()) << "the free use is kept for a match";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nothing is spent"));
}

TEST_F(ProgressionScene, WinsFromLevelNineBuildTheGoldStreakTheBoardRecipeReads) {
  BootAtLevel(9);
  const auto recipes = board::LevelRecipes::Load((engine::Resources::Root() / "levels.json").string());
  ASSERT_TRUE(recipes.ok()) << recipes.error().message;
  const auto goldCenters = [&](int playerLevel, int streak) {
    // As `zelvanor board --level L --streak G` builds it.
    board::Board board;
    board::SetOperations(board, recipes.value(), {playerLevel - 1, streak, false});
    int gold = 0;
    for (int c = 0; c < board::Lattice::kCenterCount; ++c)
      gold += board.Strength(c) == board::CenterStrength::ExtraHigh ? 1 : 0;
    return gold;
  };
  const int expected[] = {1, 2, 3, 3};
  for (int streak : expected) {
    WinMatch();
    const int level = match::LevelMgr::Agent->GetLevel();
    const int read = progression::GoldStreakMgr::Agent->GetStreak();
    EXPECT_EQ(read, streak) << "at level " << level;
    EXPECT_EQ(goldCenters(level, read), streak) << "at level " << level;
  }
  EXPECT_EQ(match::LevelMgr::Agent->GetLevel(), 13);

  Boot();  // the streak is saved
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  EXPECT_EQ(progression::GoldStreakMgr::Agent->GetStreak(), 3);
  LoseMatch();
  EXPECT_EQ(progression::GoldStreakMgr::Agent->GetStreak(), 0);
  EXPECT_EQ(goldCenters(13, progression::GoldStreakMgr::Agent->GetStreak()), 0);
}

TEST_F(ProgressionScene, TheGoldStreakExplainsItselfWhenTheRoomFirstShowsItAtLevelTen) {
  BootAtLevel(9);
  auto* widget = scene.canvas->GetComponentInChildren<progression::GoldStreakController>(true);
  ASSERT_NE(widget, nullptr);
  WinMatch();
  EXPECT_TRUE(widget->TutorialWindow->gameObject().activeInHierarchy());
  world->RunFor(1.0f, Fps);
  widget->closeTutorialBtn->onClick.Invoke();
  world->RunFor(2.0f, Fps);
  EXPECT_FALSE(widget->TutorialWindow->gameObject().activeSelf());
  EXPECT_TRUE(widget->GoldStreaks[2]->gameObject().activeInHierarchy());
  WinMatch();
  EXPECT_FALSE(widget->TutorialWindow->gameObject().activeSelf());
  EXPECT_TRUE(widget->GoldStreaks[1]->gameObject().activeInHierarchy());
}

TEST_F(ProgressionScene, TheBoosterStreaksFifthWinIsAnnouncedInTheRoom) {
  BootAtLevel(25, 4);
  auto& streak = *progression::BoosterStreakMgr::Agent;
  EXPECT_TRUE(streak.streakMenuRoot->activeInHierarchy());
  EXPECT_TRUE(streak.unlockedPart->activeSelf());
  WinMatch();
  EXPECT_EQ(streak.GetStreak(), 5);
  EXPECT_TRUE(streak.BoosterUnlockPanel->gameObject().activeInHierarchy());
  EXPECT_TRUE(streak.BoosterUnlockPanel->moveBooster->activeSelf());
  world->RunFor(6.0f, Fps);
  EXPECT_FALSE(streak.BoosterUnlockPanel->gameObject().activeSelf());
  EXPECT_NEAR(streak.streakFill->fillAmount(), 0.5f, 1e-4f);
  Click(PlayButton);  // the room stayed playable under the announcement
  EXPECT_FALSE(InMoneyRoom());
}

TEST_F(ProgressionScene, TheLevelsStripFollowsThePlayersLevel) {
  BootAtLevel(12);
  auto* strip = scene.canvas->GetComponentInChildren<progression::LevelsOutputContainer>(true);
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->gameObject().activeInHierarchy());
  const auto active = [&] {
    std::string level;
    for (const auto& part : strip->levelsOutputsPool->GetActive()) {
      auto* badge = part->GetComponent<progression::LevelsOutputLevel>();
      if (badge->IsActive()) level = badge->levelOutput->text();
    }
    return level;
  };
  EXPECT_EQ(strip->levelsOutputsPool->GetActive().size(), 5u);
  EXPECT_EQ(active(), "12");
  WinMatch();
  EXPECT_EQ(active(), "13");
  WinMatch();
  EXPECT_EQ(active(), "14");
  EXPECT_EQ(strip->levelsOutputsPool->GetActive()
                .front()
                ->GetComponent<progression::LevelsOutputLevel>()
                ->levelOutput->text(),
            "14");
}

TEST_F(ProgressionScene, AchievementsAreUnlockedOnThePlatformAndKeptInTheDataFolder) {
  BootAtLevel(4);
  match::ScoreMgr::Agent->AddScore(12000);
  progression::AchievementMgr::Agent->TryUnlockLevelAchievement(match::LevelMgr::Agent->GetLevel());
  const std::vector<std::string> unlocked = {"Collect1000", "Collect10000", "LevelComplete1Level"};
  EXPECT_EQ(platform::GameServices::Instance().UnlockedAchievements(), unlocked);
  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  EXPECT_EQ(platform::GameServices::Instance().UnlockedAchievements(), unlocked);
  EXPECT_TRUE(std::filesystem::exists(folder / "game-services.json"));
}

}  // namespace
}  // namespace scene
