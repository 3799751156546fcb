// The profile on a manual clock: the saved choices, the button, the screen with its
// statistics and toggles, and the name menu, built as the game builds them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "match/LevelMgr.h"
#include "progression/AvatarSelectMgr.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/lava/PlayerIcons.h"
#include "progression/profile/AvatarSelectButton.h"
#include "progression/profile/AvatarSelectMainScreen.h"
#include "progression/profile/AvatarSelectNameMenu.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/GameSystem.h"
#include "shell/NavBarEvents.h"
#include "shell/saved/Stores.h"

namespace progression {
namespace {

// Records which input blocks are in force while the tests work the profile's buttons. StartUp
// builds and initialises the profile; the accessors below it read through mgr and may be used only
// after that. Tests that need saved choices at start-up write them first.
class Profile : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    // Blocks are kept by name: blocking twice under one name counts once, and one unblock clears
    // it.
    _block = shell::NavBarEvents::BlockInput.Subscribe([this](const std::string& n) { blocks.insert(n); });
    _unblock = shell::NavBarEvents::UnblockInput.Subscribe([this](const std::string& n) { blocks.erase(n); });
    canvas = &world.CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    room = &world.CreateUIObject("MoneyRoomWidgets", &canvas->transform());
  }
  void TearDown() override {
    // The handlers capture this fixture, while the events are static and outlive it. Left
    // subscribed, they would write into a destroyed test the next time an event is raised.
    shell::NavBarEvents::BlockInput.Unsubscribe(_block);
    shell::NavBarEvents::UnblockInput.Unsubscribe(_unblock);
    ProgressionFixture::TearDown();
  }

  // May be called again within a test. mgr then points at the newest profile, and whatever the
  // earlier one built stays in the world until the test destroys it.
  AvatarSelectMgr& StartUp() {
    mgr = &AvatarSelectMgr::Build(world, root->transform(), canvas->transform(), room->transform());
    mgr->Init();
    Step();
    return *mgr;
  }
  AvatarSelector::AvatarSelectButton& Button() const { return *mgr->avatarSelectButton; }
  AvatarSelector::AvatarSelectMainScreen& Screen() const { return *mgr->avatarSelectMainScreen; }
  AvatarSelector::AvatarSelectNameMenu& NameMenu() const { return *mgr->avatarSelectNameMenu; }
  void OpenProfile() {
    Button().thisBtn->onClick.Invoke();
    Step();
  }
  // Types and saves as a player would. It needs the name menu to have been built, and the frame
  // afterwards lets the screens settle.
  void SaveName(const std::string& typed) {
    NameMenu().nameInput->SetText(typed);
    NameMenu().saveBtn->onClick.Invoke();
    Step();
  }
  static bool Shown(const engine::Component& c) { return c.gameObject().activeInHierarchy(); }
  // The child's position under its parent doubles as the picture's index, so the toggles must stay
  // in table order with nothing else among them.
  engine::Toggle& AvatarToggle(int index) const {
    return *Screen().iconParent->GetChild(index).gameObject().GetComponent<engine::Toggle>();
  }
  engine::Toggle& FrameToggle(int index) const {
    return *Screen().frameParent->GetChild(index).gameObject().GetComponent<engine::Toggle>();
  }
  static void Save(const char* key, int value) { EXPECT_TRUE(shell::Prefs().SetInt(key, value).ok()); }

  std::set<std::string> blocks;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* room = nullptr;
  AvatarSelectMgr* mgr = nullptr;

 private:
  engine::EventToken _block = 0;
  engine::EventToken _unblock = 0;
};

TEST_F(Profile, TheFirstOpeningAsksForANameThenEveryOpeningGoesToTheProfile) {
  StartUp();
  OpenProfile();
  ASSERT_TRUE(Shown(NameMenu()));
  EXPECT_FALSE(Shown(Screen()));
  // The profile and the name menu each block input under their own name. Saving a name lifts only
  // the menu's block; the other holds until the profile is closed.
  EXPECT_EQ(blocks, (std::set<std::string>{"avatarSelect", "NameMenu"}));
  SaveName("");  // nothing to save: the menu stays, so does the block
  EXPECT_TRUE(Shown(NameMenu()));
  EXPECT_FALSE(blocks.empty());
  SaveName("Rook99");
  EXPECT_EQ(shell::Prefs().GetString(AvatarSelectMgr::SelectedNameKey, ""), "Rook99");
  EXPECT_FALSE(Shown(NameMenu()));
  ASSERT_TRUE(Shown(Screen()));
  EXPECT_EQ(Screen().playerName->text(), "Rook99");
  EXPECT_EQ(blocks, std::set<std::string>{"avatarSelect"});
  Screen().saveBtn->onClick.Invoke();
  EXPECT_FALSE(Shown(Screen()));
  EXPECT_TRUE(blocks.empty());
  OpenProfile();
  EXPECT_FALSE(Shown(NameMenu()));
  EXPECT_TRUE(Shown(Screen()));
}

TEST_F(Profile, ATypedNameIsSavedWithoutControlCharactersAndAtMostSixteenLetters) {
  StartUp();
  OpenProfile();
  SaveName("\n\t\x1b");  // nothing printable: as good as empty
  EXPECT_TRUE(Shown(NameMenu()));
  // The fallback word proves that nothing was written at all, not even an empty name.
  EXPECT_EQ(shell::Prefs().GetString(AvatarSelectMgr::SelectedNameKey, "absent"), "absent");
  // The literal is split because a hex escape takes in as many hex digits as follow: joined, the
  // two nines would become part of the escape.
  SaveName(
      "Ro\x07ok\x1b"
      "99");
  EXPECT_EQ(AvatarSelectMgr::GetSelectedName(), "Rook99");
  EXPECT_EQ(Screen().playerName->text(), "Rook99");
  // Renamed the way only a first run can: a long name stops at sixteen letters.
  Screen().Hide();
  // A saved name is what keeps the menu from opening, so removing it brings back the first-run
  // path.
  shell::Prefs().DeleteKey(AvatarSelectMgr::SelectedNameKey);
  OpenProfile();
  SaveName("Queen of the lava tower!");
  EXPECT_EQ(AvatarSelectMgr::GetSelectedName(), "Queen of the lav");
}

TEST_F(Profile, TheStatisticsShowLevelNetWorthWinShareAndPuzzles) {
  struct Case {
    int level;
    int lost;
    const char* share;
  };
  // The shares fit (level - lost) / level: 7 of 10 is 70%. More losses than levels, as with 2 and
  // 5, would go negative and shows as 0%.
  const Case cases[] = {{10, 3, "70%"}, {10, 0, "100%"}, {2, 5, "0%"}};
  // With a name already saved, opening goes straight to the statistics instead of the name menu.
  EXPECT_TRUE(shell::Prefs().SetString(AvatarSelectMgr::SelectedNameKey, "Rook99").ok());
  Save(ChessUpgradeMgr::TotalPuzzleCollectedKey, 4);
  score->SetTotalDontUse(1234567);
  StartUp();
  for (const Case& c : cases) {
    AtLevel(c.level);
    // Changed after the screen was built, so each opening has to read the level and the losses
    // afresh.
    Save(match::LevelMgr::TotalLose, c.lost);
    OpenProfile();
    EXPECT_EQ(Screen().levelText->text(), std::to_string(c.level));
    EXPECT_EQ(Screen().winPercentText->text(), c.share) << c.level << "/" << c.lost;
    EXPECT_EQ(Screen().moneyText->text(), "1234567");
    EXPECT_EQ(Screen().totalPuzzlesCollected->text(), "4");
    Screen().Hide();
  }
}

TEST_F(Profile, TurningOnAToggleSavesItsPictureAndShowsItOnTheButtonAndScreen) {
  StartUp();
  const auto& icons = LavaChallenge::PlayerIcon::PlayerIcons::Defaults();
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(AvatarToggle(i).isOn()) << i;  // none chosen yet
  // Turning the toggle on is the whole choice: the preference, the button and the screen must
  // follow without the save button being pressed.
  AvatarToggle(2).SetIsOn(true);
  EXPECT_EQ(shell::Prefs().GetInt(AvatarSelectMgr::SelectedAvatarKey, -1), 2);
  EXPECT_EQ(Button().avatarImg->sprite(), icons.PlayerIconsSprites[2]);
  EXPECT_EQ(Screen().playerIcon->sprite(), icons.PlayerIconsSprites[2]);
  AvatarToggle(5).SetIsOn(true);
  EXPECT_FALSE(AvatarToggle(2).isOn());  // one avatar at a time
  EXPECT_EQ(shell::Prefs().GetInt(AvatarSelectMgr::SelectedAvatarKey, -1), 5);
  // Frames have their own key and picture table, so index 4 here has nothing to do with avatar 4.
  FrameToggle(4).SetIsOn(true);
  EXPECT_EQ(shell::Prefs().GetInt(AvatarSelectMgr::SelectedFrameKey, -1), 4);
  EXPECT_EQ(Button().frameImg->sprite(), icons.PlayerIconBackSprites[4]);
  EXPECT_EQ(Screen().frameIcon->sprite(), icons.PlayerIconBackSprites[4]);
}

TEST_F(Profile, SavedChoicesComeBackAtStartUpInsideThePictureTables) {
  struct Case {
    int avatar;
    int frame;
    int avatarShown;  // -1: the default picture stays
    int frameShown;
  };
  // Too large an index falls back to the last picture: 40 becomes 11 of twelve avatars and 9
  // becomes 5 of six frames. A negative one, -8 as well as -1, counts as no choice and is not
  // raised to 0.
  const Case cases[] = {{3, 1, 3, 1}, {40, 9, 11, 5}, {-1, -1, -1, -1}, {-8, 2, -1, 2}};
  const auto& icons = LavaChallenge::PlayerIcon::PlayerIcons::Defaults();
  for (const Case& c : cases) {
    Save(AvatarSelectMgr::SelectedAvatarKey, c.avatar);
    Save(AvatarSelectMgr::SelectedFrameKey, c.frame);
    StartUp();
    const std::string avatar =
        c.avatarShown < 0 ? "user" : icons.PlayerIconsSprites[static_cast<std::size_t>(c.avatarShown)];
    // Without a saved frame the first picture is shown, yet no toggle is on; the two -1 cases are
    // therefore checked differently for picture and toggles.
    const std::string frame =
        icons.PlayerIconBackSprites[static_cast<std::size_t>(std::max(c.frameShown, 0))];
    EXPECT_EQ(Button().avatarImg->sprite(), avatar) << c.avatar;
    EXPECT_EQ(Screen().playerIcon->sprite(), avatar) << c.avatar;
    EXPECT_EQ(Button().frameImg->sprite(), frame) << c.frame;
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(AvatarToggle(i).isOn(), i == c.avatarShown) << c.avatar << " " << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(FrameToggle(i).isOn(), i == c.frameShown) << c.frame << " " << i;
    // The manager, the screen and the button hang under different parents, so removing the manager
    // alone would leave the others for the next round. Screen() and Button() still read through
    // mgr here, which relies on destruction waiting for the frame run by Step.
    world.Destroy(&mgr->gameObject());
    world.Destroy(&Screen().transform().parent()->gameObject());
    world.Destroy(&Button().gameObject());
    Step();
  }
}

TEST_F(Profile, TheButtonShowsTheSavedCountrysFlagOrTheFirstOne) {
  struct Case {
    const char* country;
    const char* flag;
  };
  // Codes are matched exactly, case included: "fr" is as unknown as "XX", and both get the first
  // flag, US.
  const Case cases[] = {{"FR", "FR"}, {"JP", "JP"}, {"XX", "US"}, {"fr", "US"}, {"", "US"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(shell::Prefs().SetString(shell::GameSystem::PlayerCountryKey, c.country).ok());
    StartUp();
    EXPECT_EQ(Button().playerFlag->sprite(), c.flag) << c.country;
    // Only the button is removed between rounds. Button() follows mgr to the newest one, so the
    // managers left from earlier rounds do not affect the check.
    world.Destroy(&Button().gameObject());
    Step();
  }
}

}  // namespace
}  // namespace progression
