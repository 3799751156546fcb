#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "match/LevelMgr.h"
#include "shell/Haptic.h"
#include "shell/LevelMenu.h"
#include "shell/ProgressBarHandler.h"
#include "shell/SceneKit.h"
#include "shell/SingleButtonPopup.h"
#include "shell/SoundsMgr.h"
#include "shell/Stores.h"

namespace shell {
namespace {

class Widgets : public ::testing::Test {
 protected:
  void SetUp() override { world.System<engine::Prefs>(); }
  engine::World world;
  engine::World::Scope scope{world};
};

TEST_F(Widgets, ProgressBarShowsCurrentOfNeeded) {
  engine::GameObject& bar = world.CreateUIObject("Bar");
  auto& handler = bar.AddComponent<ProgressBarHandler>();
  handler.ProgressText = &SceneKit::Text(world, "Text", bar.transform(), "");
  handler.Slider = &world.CreateUIObject("Slider", &bar.transform()).AddComponent<engine::Slider>();
  handler.ProgressFull = &world.CreateUIObject("Full", &bar.transform());

  handler.Set(3, 10);
  EXPECT_EQ(handler.ProgressText->text(), "3/10");
  EXPECT_FLOAT_EQ(handler.Slider->value(), 0.3f);
  EXPECT_FALSE(handler.ProgressFull->activeSelf());
  handler.Set(12, 10);
  EXPECT_EQ(handler.ProgressText->text(), "12/10");
  EXPECT_FLOAT_EQ(handler.Slider->value(), 1);  // the slider holds 0 to 1
  EXPECT_TRUE(handler.ProgressFull->activeSelf());
  handler.Set(0, 0);  // nothing needed: full, no division by zero
  EXPECT_FLOAT_EQ(handler.Slider->value(), 1);
  EXPECT_TRUE(handler.ProgressFull->activeSelf());
  handler.SetMaxed("MAX");
  EXPECT_EQ(handler.ProgressText->text(), "MAX");
}

TEST_F(Widgets, LevelMenuShowsTheNextFiveLevels) {
  Prefs().SetInt("PlayerLevel", 7);
  world.CreateObject("LevelMgr").AddComponent<match::LevelMgr>();
  engine::GameObject& menu = world.CreateUIObject("Levels");
  auto& levels = menu.AddComponent<UI::Levels::LevelMenu>();
  engine::GameObject& item = world.CreateUIObject("Item", &menu.transform());
  item.AddComponent<engine::Image>().SetSprite("level");
  world.CreateUIObject("Link", &item.transform());
  SceneKit::Text(world, "Number", item.transform(), "");
  item.SetActive(false);
  levels.levelItemTemplate = &item;
  engine::GameObject& current = world.CreateUIObject("Current");
  levels.currentLevelImage = &current.AddComponent<engine::Image>();
  levels.currentLevelImage->SetSprite("current_level");

  levels.Initialize();
  std::vector<std::string> numbers;
  std::vector<engine::GameObject*> items;
  for (std::size_t i = 1; i < menu.childCount(); ++i) {
    items.push_back(&menu.child(i));
    numbers.push_back(items.back()->GetComponentInChildren<engine::Label>(true)->text());
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"8", "9", "10", "11", "12"}));
  EXPECT_EQ(items.front()->GetComponent<engine::Image>()->sprite(), "current_level");
  EXPECT_EQ(items[1]->GetComponent<engine::Image>()->sprite(), "level");
  EXPECT_TRUE(items[3]->child(0).activeSelf());
  EXPECT_FALSE(items.back()->child(0).activeSelf());  // the last item links to nothing
  bool shown = false;
  levels.Show([&] { shown = true; });
  EXPECT_TRUE(shown);
  levels.Hide();
  EXPECT_FALSE(menu.activeSelf());
}

TEST_F(Widgets, SingleButtonPopupClosesItselfWithALightPulseAndTheButtonSound) {
  auto& sounds = world.CreateObject("Sounds").AddComponent<SoundsMgr>();
  SoundsMgr::Agent = &sounds;
  Haptic::Reset();
  auto& haptics = engine::Haptics::Current();
  haptics.ClearRequests();
  engine::GameObject& popup = world.CreateUIObject("Popup");
  auto& single = popup.AddComponent<SingleButtonPopup>();
  single.closeButton = &SceneKit::Button(world, "Close", popup.transform(), "OK");
  world.Step(1.0f / 60);
  EXPECT_TRUE(haptics.requests().empty());
  EXPECT_EQ(sounds.buttonSound->playCount(), 0);
  single.closeButton->onClick.Invoke();
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_EQ(haptics.requests(), std::vector<engine::HapticType>{engine::HapticType::Light});
  EXPECT_EQ(sounds.buttonSound->playCount(), 1);
  SoundsMgr::Agent.Reset();
}

}  // namespace
}  // namespace shell
