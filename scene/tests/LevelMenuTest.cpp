/*
 * Builds a small world by hand, without the rest of the game, and checks that a level menu fills
 * itself with copies of a template item for the five levels after the saved one. The saved level
 * and the template are set up before Initialize, which makes the copies; the test then reads them
 * back as the menu's children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "scene/LevelMenu.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"

namespace scene {
namespace {

using shell::Prefs;
using shell::SceneKit;

class Widgets : public ::testing::Test {
 protected:
  void SetUp() override { world.System<engine::Prefs>(); }
  engine::World world;
  // Declared after the world, so it is destroyed first, while the world still exists.
  engine::World::Scope scope{world};
};

TEST_F(Widgets, LevelMenuShowsTheNextFiveLevels) {
  EXPECT_TRUE(Prefs().SetInt("PlayerLevel", 7).ok());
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
  // Child 0 is the template, added before Initialize, so the copies start at 1. With level 7 saved
  // they carry 8 to 12.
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
  // No frame runs in between, so Show must call back before it returns.
  EXPECT_TRUE(shown);
  levels.Hide();
  EXPECT_FALSE(menu.activeSelf());
}

}  // namespace
}  // namespace scene
