/*
 * Builds a small tree of named objects in a world and checks which one each path string finds. Two
 * branches hold an object called StartButton, so the table can show how a bare name and a name
 * with an ancestor settle between them.
 */
#include "app/game/ObjectPath.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace app {
namespace {

TEST(ObjectPath, NamesAnObjectByItsNameAndSomeOfItsAncestors) {
  engine::World world;
  engine::World::Scope scope(world);
  engine::GameObject& canvas = world.CreateObject("Canvas");
  engine::GameObject& bar = world.CreateObject("NavBar", &canvas.transform());
  engine::GameObject& root = world.CreateObject("NavBarRoot", &bar.transform());
  engine::GameObject& shop = world.CreateObject("Shop", &root.transform());
  engine::GameObject& room = world.CreateObject("MoneyRoom", &canvas.transform());
  engine::GameObject& start = world.CreateObject("StartButton", &room.transform());
  engine::GameObject& choice = world.CreateObject("CharacterSelection", &canvas.transform());
  engine::GameObject& otherStart = world.CreateObject("StartButton", &choice.transform());
  // Ancestors may be left out as long as the order holds: NavBar/Shop passes over NavBarRoot,
  // which lies between the two. A leading or doubled slash changes nothing.
  const struct {
    const char* path;
    engine::GameObject* found;
  } cases[] = {
      {"Shop", &shop},
      {"NavBar/Shop", &shop},
      {"Canvas/NavBar/NavBarRoot/Shop", &shop},
      {"/Canvas//Shop", &shop},
      {"StartButton", &start},  // the first in creation order
      {"CharacterSelection/StartButton", &otherStart},
      {"NavBarRoot/NavBar/Shop", nullptr},  // ancestors out of order
      {"MoneyRoom/Shop", nullptr},
      {"Nothing", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(FindByPath(world, c.path), c.found) << c.path;
  // The same bare name now falls through to the button under CharacterSelection.
  start.SetActive(false);
  EXPECT_EQ(FindByPath(world, "StartButton"), &otherStart);  // inactive objects are not clickable
}

}  // namespace
}  // namespace app
