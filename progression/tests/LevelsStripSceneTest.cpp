#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/levels/LevelsOutputConnector.h"
#include "progression/levels/LevelsOutputContainer.h"
#include "progression/levels/LevelsOutputLevel.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/pools/PartsPool.h"

namespace progression {
namespace {

class LevelsStripScene : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    auto& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    strip = &LevelsOutputContainer::Build(world, canvas.transform());
  }
  std::vector<LevelsOutputLevel*> Badges() const {
    std::vector<LevelsOutputLevel*> badges;
    for (const auto& part : strip->levelsOutputsPool->GetActive()) {
      if (part && part->activeSelf()) badges.push_back(part->GetComponent<LevelsOutputLevel>());
    }
    return badges;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (auto* badge : Badges()) texts.push_back(badge->levelOutput->text());
    return texts;
  }
  LevelsOutputContainer* strip = nullptr;
};

TEST_F(LevelsStripScene, TheWindowAroundTheLevel) {
  strip->Init(3);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1", "2", "3"}));
  auto badges = Badges();
  EXPECT_TRUE(badges[2]->IsActive());
  EXPECT_FALSE(badges[1]->IsActive());
  EXPECT_EQ(badges[0]->GetComponent<engine::Image>()->color(), badges[0]->completeColor);
  EXPECT_EQ(badges[2]->GetComponent<engine::Image>()->color(), badges[2]->incompleteColor);
  EXPECT_EQ(badges[2]->levelOutput->color(), badges[2]->completeColor) << "the active level's number";
  EXPECT_EQ(badges[1]->levelOutput->color(), engine::Color::white());
  EXPECT_FLOAT_EQ(badges[2]->transform().localScale().x, 1.0f) << "no boss in the first window";

  strip->Init(8);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"4", "5", "6", "7", "8"}));
  badges = Badges();
  EXPECT_TRUE(badges[4]->IsActive());
  EXPECT_FLOAT_EQ(badges[4]->transform().localScale().x, 1.2f);
  std::vector<float> x;
  for (auto* badge : badges)
    x.push_back(static_cast<engine::RectTransform&>(badge->transform()).anchoredPosition().x);
  EXPECT_EQ(x, (std::vector<float>{-300, -150, 0, 150, 300}));
  std::vector<float> connectors;
  for (const auto& part : strip->connectorsPool->GetActive())
    connectors.push_back(static_cast<engine::RectTransform&>(part->transform()).anchoredPosition().x);
  EXPECT_EQ(connectors, (std::vector<float>{-225, -75, 75, 225}));

  strip->Init(9);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"9", "10", "11", "12", "13"}));
  EXPECT_FLOAT_EQ(Badges()[4]->transform().localScale().x, 1.2f);
  EXPECT_FALSE(Badges()[4]->IsActive());
}

TEST_F(LevelsStripScene, ConnectorsAreCompleteUpToTheLevel) {
  strip->Init(11);
  std::vector<bool> complete;
  for (const auto& part : strip->connectorsPool->GetActive()) {
    const auto* connector = part->GetComponent<LevelsOutputConnector>();
    complete.push_back(part->GetComponent<engine::Image>()->color() == connector->completeColor);
  }
  EXPECT_EQ(complete, (std::vector<bool>{true, true, false, false}));
}

TEST_F(LevelsStripScene, TheActiveBadgePulsesTwiceASecond) {
  strip->Init(6);
  engine::Transform& badge = Badges()[2]->transform();
  RunFor(0.25f);
  EXPECT_NEAR(badge.localScale().x, 1.1f, 0.01f);
  RunFor(0.25f);
  EXPECT_NEAR(badge.localScale().x, 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(Badges()[1]->transform().localScale().x, 1.0f);
}

TEST_F(LevelsStripScene, BadgesAreReusedAtEveryInit) {
  for (int level : {1, 5, 9, 2, 14, 30}) strip->Init(level);
  const std::size_t made =
      strip->levelsOutputsPool->GetActive().size() + strip->levelsOutputsPool->AvailableParts().size();
  EXPECT_EQ(made, 5u);
  for (int level : {3, 7}) strip->Init(level);
  EXPECT_EQ(strip->levelsOutputsPool->GetActive().size() + strip->levelsOutputsPool->AvailableParts().size(),
            5u);
}

TEST_F(LevelsStripScene, SwitchingTheStripOnShowsThePlayersLevel) {
  AtLevel(12);
  strip->gameObject().SetActive(false);
  strip->gameObject().SetActive(true);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"9", "10", "11", "12", "13"}));
  EXPECT_TRUE(Badges()[3]->IsActive());
  EXPECT_TRUE(LevelsOutputContainer::IsBossLevel(13));
}

}  // namespace
}  // namespace progression
