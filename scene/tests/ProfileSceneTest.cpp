// The profile inside the whole game: opened by its button on the money room, a name
// asked for once, an avatar chosen, and both there again after a restart.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "progression/AvatarSelectMgr.h"
#include "scene/GameSystemRoot.h"
#include "scene/NavBarManager.h"
#include "scene/NavBarView.h"
#include "scene/tests/GameWorldFixture.h"
#include "shell/saved/Stores.h"

namespace scene {
namespace {

constexpr const char* ProfileButton = "Canvas/MoneyRoom/UI/ProfileButton";
constexpr const char* NameMenu = "Canvas/Profile/NameMenu";
constexpr const char* ProfileScreen = "Canvas/Profile/ProfileScreen";

class ProfileScene : public testing::GameWorldFixture {
 protected:
  bool On(const std::string& path) const {
    const engine::GameObject* object = world->Find(path);
    return object != nullptr && object->activeInHierarchy();
  }
  std::string Text(const std::string& path) const {
    return world->Find(path)->GetComponent<engine::Label>()->text();
  }
  std::string Sprite(const std::string& path) const {
    return world->Find(path)->GetComponent<engine::Image>()->sprite();
  }
  bool BarBlocked() const { return !NavBarManager::Instance()->View->InputBlockers.Empty(); }
};

TEST_F(ProfileScene, TheFirstOpeningAsksForTheNameAndLaterOnesGoStraightToTheProfile) {
  BootToMoneyRoom();
  EXPECT_EQ(Sprite(std::string(ProfileButton) + "/Flag"), "FR");  // the country the SDK reported
  Click(ProfileButton);
  Step();
  ASSERT_TRUE(On(NameMenu));
  EXPECT_TRUE(BarBlocked());
  Click(std::string(NameMenu) + "/Card/SaveButton");  // an empty name: nothing happens
  Step();
  EXPECT_TRUE(On(NameMenu));
  EXPECT_TRUE(BarBlocked());
  world->Find(std::string(NameMenu) + "/Card/NameInput")
      ->GetComponent<engine::InputField>()
      ->SetText("Rook99");
  Click(std::string(NameMenu) + "/Card/SaveButton");
  Step();
  EXPECT_FALSE(On(NameMenu));
  ASSERT_TRUE(On(ProfileScreen));
  EXPECT_EQ(Text(std::string(ProfileScreen) + "/Card/Name"), "Rook99");
  EXPECT_EQ(Text(std::string(ProfileScreen) + "/Card/LevelValue"), "1");
  EXPECT_EQ(Text(std::string(ProfileScreen) + "/Card/WinRateValue"), "100%");
  // The third avatar, chosen by a tap.
  Click(std::string(ProfileScreen) + "/Card/Avatars/AvatarToggle2");
  const std::string first = Sprite(std::string(ProfileScreen) + "/Card/Avatars/AvatarToggle2/Picture");
  EXPECT_EQ(shell::Prefs().GetInt(progression::AvatarSelectMgr::SelectedAvatarKey, -1), 2);
  EXPECT_EQ(Sprite(std::string(ProfileScreen) + "/Card/Avatar"), first);
  EXPECT_EQ(Sprite(std::string(ProfileButton) + "/Avatar"), first);
  Click(std::string(ProfileScreen) + "/Card/SaveButton");
  Step();
  EXPECT_FALSE(On(ProfileScreen));
  EXPECT_FALSE(BarBlocked());

  // The next run of the game: the name and avatar are back, no name is asked for.
  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  EXPECT_EQ(Sprite(std::string(ProfileButton) + "/Avatar"), first);
  Click(ProfileButton);
  Step();
  EXPECT_FALSE(On(NameMenu));
  ASSERT_TRUE(On(ProfileScreen));
  EXPECT_EQ(Text(std::string(ProfileScreen) + "/Card/Name"), "Rook99");
  EXPECT_EQ(Sprite(std::string(ProfileScreen) + "/Card/Avatar"), first);
}

}  // namespace
}  // namespace scene
