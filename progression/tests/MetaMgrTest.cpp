#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "progression/meta/MetaBuildButton.h"
#include "progression/meta/MetaMgr.h"
#include "progression/meta/MetaObject.h"
#include "progression/meta/MetaRingGrant.h"
#include "progression/rules/MetaPendingRewards.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/saved/Stores.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression {
namespace {

using Level::MetaObjectType;
using MetaLevel::MetaMgr;
using MetaLevel::MetaPendingRewards;

// A meta on the manual clock, its levels made of the given kinds of object.
class Meta : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    wallet = &Make<shell::ResourcesMgr>("ResourcesMgr");
    ASSERT_TRUE(wallet->Set(shell::ResourceType::Coins, 0).ok());
  }

  void Build(const std::vector<std::vector<MetaObjectType>>& levels) {
    engine::GameObject& object = world.CreateObject("Meta");
    mgr = &object.AddComponent<MetaMgr>();
    mgr->transitionColors = {{1, 1, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
    engine::GameObject& levelsObject = world.CreateObject("Levels", &object.transform());
    mgr->levelsRoot = &levelsObject.transform();
    for (std::size_t i = 0; i < levels.size(); ++i) {
      engine::GameObject& level = world.CreateObject("Level" + std::to_string(i), &levelsObject.transform());
      for (MetaObjectType type : levels[i]) {
        engine::GameObject& thing = world.CreateObject("Object", &level.transform());
        thing.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::Material::Create());
        thing.AddComponent<Level::MetaObject>().Type = type;
      }
      // Not a buildable object: ignored.
      world.CreateObject("Decoration", &level.transform());
    }
    engine::GameObject& canvas = world.CreateUIObject("Canvas", &object.transform());
    canvas.AddComponent<engine::Canvas>();
    const auto button = [&](const char* name) -> engine::Button& {
      engine::GameObject& b = world.CreateUIObject(name, &canvas.transform());
      return b.AddComponent<engine::Button>();
    };
    mgr->leftBtn = &button("Left");
    mgr->rightBtn = &button("Right");
    engine::Button& build = button("Build");
    auto& label = world.CreateUIObject("Amount", &build.transform()).AddComponent<engine::Label>();
    auto& buildButton = build.gameObject().AddComponent<MetaLevel::MetaBuildButton>();
    buildButton.button = &build;
    buildButton.moneyAmount = &label;
    mgr->BuildButton = &buildButton;
    note = &world.CreateObject("Note", &object.transform());
    note->SetActive(false);
    mgr->moneyPrefab = &note->transform();
    mgr->startPos = &note->transform();
    mgr->Init();
  }

  static std::vector<std::vector<MetaObjectType>> Plain(int count) {
    return std::vector<std::vector<MetaObjectType>>(
        static_cast<std::size_t>(count),
        {MetaObjectType::Small, MetaObjectType::CarHouseBuilding, MetaObjectType::Island});
  }

  void Press() { engine::UiSystem::Of(world).Click(mgr->BuildButton->gameObject()); }
  std::string Amount() const { return mgr->BuildButton->moneyAmount->text(); }
  bool BuildShown() const { return mgr->BuildButton->gameObject().activeSelf(); }
  int Coins() const { return wallet->Get(shell::ResourceType::Coins); }
  static int SavedIndex() { return shell::Prefs().GetInt(MetaMgr::LevelIndexKey, 0); }
  static MetaPendingRewards Pending() {
    return MetaPendingRewards::Parse(shell::Prefs().GetString(MetaPendingRewards::Key)).value();
  }
  // Finishes the current level with the debug key.
  void PressP() {
    engine::Input::Current().PressKey(engine::KeyCode::P);
    Step();
    engine::Input::Current().ReleaseKey(engine::KeyCode::P);
    Step();
  }

  shell::ResourcesMgr* wallet = nullptr;
  MetaMgr* mgr = nullptr;
  engine::GameObject* note = nullptr;
};

TEST_F(Meta, BuildingTheLevelsPricesEachObjectByItsKindAndLevel) {
  Build(Plain(7));
  const std::vector<std::vector<int>> costs{{20, 100, 200},  {40, 200, 400},   {60, 300, 600},
                                            {80, 400, 800},  {100, 500, 1000}, {120, 600, 1200},
                                            {120, 600, 1200}};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(mgr->LevelAt(i)->Costs(), costs[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(mgr->LevelAt(0)->GetTotalCost(), 320);
  // Each kind takes its colour, and every fill starts empty.
  const engine::Material& house = mgr->LevelAt(0)->objects[1].renderer->material();
  EXPECT_EQ(house.GetColor("_TransitionColor"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(house.GetFloat("_Flow01"), 0);
}

TEST_F(Meta, OnePressBuildsUntilTheBudgetIsSpent) {
  // Four houses of 100 and three islands of 200: 1000 in all.
  Build({{MetaObjectType::CarHouseBuilding, MetaObjectType::CarHouseBuilding, MetaObjectType::Island,
          MetaObjectType::Island, MetaObjectType::Island, MetaObjectType::CarHouseBuilding,
          MetaObjectType::CarHouseBuilding}});
  ASSERT_EQ(mgr->LevelAt(0)->GetTotalCost(), 1000);
  EXPECT_FALSE(BuildShown());
  mgr->ReInit(1000);
  ASSERT_TRUE(BuildShown());
  EXPECT_EQ(Amount(), "1000");
  EXPECT_FALSE(mgr->leftBtn->gameObject().activeSelf());  // the arrows wait while a budget is offered
  // Steps half a second apart, so that each count of the label ends before the next step.
  mgr->spawnInterval = 0.5f;
  Press();
  std::vector<std::string> shown;
  for (int step = 0; step < 5; ++step) {
    RunFor(0.45f);
    shown.push_back(Amount());
    RunFor(0.05f);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"500", "250", "125", "62", "0"}));
  EXPECT_NEAR(mgr->levelProgress, 0.5f, 1e-5f);
  EXPECT_NEAR(shell::Prefs().GetFloat(MetaMgr::ProgressKey), 0.5f, 1e-5f);
  EXPECT_TRUE(mgr->leftBtn->gameObject().activeSelf());  // back once the budget ran out
  // The fifth step ran at 2 s; the button retires a second later.
  RunFor(0.45f);
  EXPECT_TRUE(BuildShown());
  RunFor(0.1f);
  EXPECT_FALSE(BuildShown());
  EXPECT_FALSE(mgr->isBuilding);
  EXPECT_EQ(Coins(), 0);  // building pays nothing out
}

TEST_F(Meta, AStepLandsOnTheObjectTheProgressReaches) {
  Build(Plain(6));
  mgr->ReInit(99);  // less than a step's worth: one step spends it all
  Press();
  EXPECT_NEAR(mgr->levelProgress, 100.0f / 320.0f, 1e-6f);
  // Only the note's object fills, once the note lands.
  RunFor(mgr->jumpTime + 0.05f);
  EXPECT_GT(mgr->FillOf(0, 1), 0.0f);
  EXPECT_LT(mgr->FillOf(0, 1), 0.8f);
  EXPECT_EQ(mgr->FillOf(0, 0), 0);
  RunFor(MetaMgr::FillSeconds);
  EXPECT_NEAR(mgr->FillOf(0, 1), 0.8f, 1e-4f);
  // The next time the level's progress is applied, the small object shows full.
  mgr->ReInit(0);
  EXPECT_EQ(mgr->FillOf(0, 0), 1);
  EXPECT_NEAR(mgr->FillOf(0, 1), 0.8f, 1e-4f);
  EXPECT_FALSE(BuildShown());
}

TEST_F(Meta, ACompletedLevelPaysItsRewardsAndMovesOn) {
  Build(Plain(6));
  mgr->ReInit(100000);
  Press();
  // 320 in all: four steps of 100 complete the level.
  RunFor(0.7f);
  EXPECT_TRUE(mgr->isLevelCompleted);
  EXPECT_EQ(Amount(), "0");
  RunFor(mgr->jumpTime);
  EXPECT_TRUE(mgr->isTransitioningToNextLevel);
  EXPECT_EQ(SavedIndex(), 0);
  RunFor(1.1f);
  EXPECT_EQ(SavedIndex(), 1);
  EXPECT_EQ(mgr->currentLevelIndex, 1);
  EXPECT_EQ(shell::Prefs().GetFloat(MetaMgr::ProgressKey, -1), 0);
  EXPECT_EQ(Coins(), 25);
  // The hand keeps no rings yet: the ring waits among the pending rewards.
  const MetaPendingRewards pending = Pending();
  ASSERT_EQ(pending.entries.size(), 1u);
  EXPECT_EQ(pending.entries[0].level, 0);
  EXPECT_EQ(pending.entries[0].coins, 0);
  EXPECT_EQ(pending.entries[0].rings, (std::vector<Level::MetaRing>{{1, 4}}));
  // Then the screen scrolls on to the new level, whose objects stand empty.
  RunFor(3 + MetaMgr::ScrollSeconds + 0.1f);
  EXPECT_EQ(mgr->scrollIndex, 1);
  EXPECT_TRUE(mgr->LevelAt(1)->levelRoot->gameObject().activeSelf());
  EXPECT_FALSE(mgr->LevelAt(0)->levelRoot->gameObject().activeSelf());
  EXPECT_EQ(mgr->FillOf(1, 0), 0);
  EXPECT_TRUE(mgr->rightBtn->gameObject().activeSelf());
}

TEST_F(Meta, RewardsSavedBeforeAQuitAreHandedOutAtTheNextStart) {
  MetaPendingRewards saved;
  saved.entries.push_back(MetaPendingRewards::For(2));
  ASSERT_TRUE(shell::Prefs().SetString(MetaPendingRewards::Key, saved.ToText()).ok());
  ASSERT_TRUE(shell::Prefs().SetInt(MetaMgr::LevelIndexKey, 3).ok());
  Build(Plain(6));
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(mgr->currentLevelIndex, 3);
  ASSERT_EQ(Pending().entries.size(), 1u);
  EXPECT_EQ(Pending().entries[0].coins, 0);  // never paid twice
  EXPECT_EQ(Pending().entries[0].rings.size(), 2u);
  mgr->ReInit(0);
  EXPECT_EQ(Coins(), 25);
}

TEST_F(Meta, ALevelCompletedWhileTheMetaIsOffPaysAtTheNextMatch) {
  Build(Plain(6));
  mgr->ReInit(100000);
  Press();
  RunFor(0.3f);
  mgr->gameObject().SetActive(false);  // the player leaves mid-build
  RunFor(2);
  EXPECT_FALSE(mgr->isBuilding);
  mgr->gameObject().SetActive(true);
  Press();  // two more steps finish the level
  RunFor(0.3f);
  ASSERT_TRUE(mgr->isLevelCompleted);
  mgr->gameObject().SetActive(false);  // and the player leaves before the last note lands
  RunFor(6);
  EXPECT_EQ(SavedIndex(), 0);
  EXPECT_EQ(shell::Prefs().GetFloat(MetaMgr::ProgressKey), 1);
  EXPECT_EQ(Coins(), 0);
  mgr->ReInit(0);
  EXPECT_EQ(SavedIndex(), 1);
  EXPECT_EQ(mgr->levelProgress, 0);
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(Pending().entries.size(), 1u);  // the ring, for the hand
}

TEST_F(Meta, TheDebugKeyCompletesTheLevelAtOnce) {
  Build(Plain(6));
  engine::LogCapture log;
  mgr->ReInit(0);
  PressP();
  EXPECT_TRUE(log.Contains("[DEBUG] Completing level 0 instantly"));
  EXPECT_TRUE(log.Contains("[DEBUG] Level 0 is now fully completed!"));
  EXPECT_EQ(mgr->FillOf(0, 2), 1);
  RunFor(1.1f);
  EXPECT_EQ(SavedIndex(), 1);
  EXPECT_EQ(Coins(), 25);
  // Index 2 gives two rings.
  RunFor(4.5f);
  PressP();
  RunFor(5.5f);
  PressP();
  RunFor(1.1f);
  EXPECT_EQ(SavedIndex(), 3);
  EXPECT_EQ(Coins(), 75);
  const MetaPendingRewards pending = Pending();
  ASSERT_EQ(pending.entries.size(), 3u);
  EXPECT_EQ(pending.entries[2].rings, (std::vector<Level::MetaRing>{{1, 4}, {1, 5}}));
}

TEST_F(Meta, BrowsingShowsPastLevelsFullAndFutureOnesEmpty) {
  ASSERT_TRUE(shell::Prefs().SetInt(MetaMgr::LevelIndexKey, 1).ok());
  ASSERT_TRUE(shell::Prefs().SetFloat(MetaMgr::ProgressKey, 0.5f).ok());
  Build(Plain(8));
  EXPECT_EQ(mgr->scrollIndex, 1);
  mgr->leftBtn->onClick.Invoke();
  RunFor(MetaMgr::ScrollSeconds + 0.05f);
  EXPECT_EQ(mgr->scrollIndex, 0);
  EXPECT_EQ(mgr->FillOf(0, 2), 1);
  EXPECT_FALSE(mgr->leftBtn->interactable());
  EXPECT_FALSE(mgr->BuildButton->button->interactable());  // only the current level is built
  mgr->SwipeToRight();                                     // refused at index 0
  RunFor(MetaMgr::ScrollSeconds + 0.05f);
  EXPECT_EQ(mgr->scrollIndex, 0);
  for (int i = 0; i < 9; ++i) {
    mgr->rightBtn->onClick.Invoke();
    RunFor(MetaMgr::ScrollSeconds + 0.05f);
  }
  // Index 9 of eight levels is level 4, shown empty.
  EXPECT_EQ(mgr->scrollIndex, 9);
  EXPECT_EQ(mgr->MapLevel(9), 4);
  EXPECT_TRUE(mgr->LevelAt(9)->levelRoot->gameObject().activeSelf());
  EXPECT_EQ(mgr->FillOf(4, 0), 0);
  EXPECT_TRUE(mgr->leftBtn->interactable());
}

TEST_F(Meta, ReInitWithNothingEarnedKeepsTheButtonAwayAndTheArrowsAsTheyWere) {
  Build(Plain(6));
  mgr->leftBtn->gameObject().SetActive(false);
  mgr->ReInit(0);
  EXPECT_FALSE(BuildShown());
  EXPECT_FALSE(mgr->leftBtn->gameObject().activeSelf());
  EXPECT_TRUE(mgr->rightBtn->gameObject().activeSelf());
  Press();  // a hidden button presses nothing; and with no budget the loop would end at once
  EXPECT_FALSE(mgr->isBuilding);
}

TEST_F(Meta, DamagedSavedRewardsAreDroppedWithAWarning) {
  ASSERT_TRUE(shell::Prefs().SetString(MetaPendingRewards::Key, "{oops").ok());
  engine::LogCapture log;
  Build(Plain(6));
  EXPECT_TRUE(log.Contains("saved meta rewards"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(mgr->currentLevelIndex, 0);
}

}  // namespace
}  // namespace progression

namespace progression {
namespace {

// What the meta's one call into the hand does with hands of each kind.
struct HandWithoutRings {};
struct HandThatKeepsRings {
  void AddRing(int metal, int gem) { given.push_back({metal, gem}); }
  std::vector<Level::MetaRing> given;
};
struct HandWithFullSpots {
  bool AddRing(int, int) { return false; }
};

TEST(MetaRingGrant, AHandThatKeepsRingsTakesThemAndAnyOtherLeavesThemPending) {
  HandThatKeepsRings keeper;
  EXPECT_TRUE(MetaLevel::GiveRingTo(&keeper, 2, 5));
  EXPECT_EQ(keeper.given, (std::vector<Level::MetaRing>{{2, 5}}));
  HandWithFullSpots full;
  EXPECT_FALSE(MetaLevel::GiveRingTo(&full, 1, 4));
  HandWithoutRings none;
  EXPECT_FALSE(MetaLevel::GiveRingTo(&none, 1, 4));
  EXPECT_FALSE(MetaLevel::GiveRingTo(static_cast<HandThatKeepsRings*>(nullptr), 1, 4));
}

}  // namespace
}  // namespace progression
