// The hand's skins on the hand screen: the column of skin buttons, unlocks after
// visits with five or more parts, the choice by finger, its saved value and the
// screen's hand recoloured.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "progression/hand/HandCustomizationSkinSelectButton.h"
#include "progression/hand/HandCustomizationSkinSelector.h"
#include "progression/tests/HandScreenFixture.h"

namespace progression {
namespace {

using testing::HandScreenFixture;

// Follows the skins from the saved numbers to the buttons and the colour of the hand. Two prefs
// carry the state, how many skins are open and which one is worn, and Boot reads them, so
// SaveSkins has to run first. A visit with enough parts opens the next skin and adds its button; a
// click saves the choice and recolours the hand. The colour is checked on the screen's material
// and through GetHandsColor.
class HandSkins : public HandScreenFixture {
 protected:
  HandCustomizationSkinSelector& Skins() const { return *mgr->HandCustomizationSkinSelector; }
  const std::vector<engine::Color>& Table() const { return Skins().skinColors; }
  // Buttons are kept in skin order, so the skin number is also the index; it must be below the
  // number of open skins.
  HandCustomizationSkinSelectButton& Button(int id) const {
    return *Skins()._buttons[static_cast<std::size_t>(id)];
  }
  float ButtonY(int id) const {
    return static_cast<engine::RectTransform&>(Button(id).transform()).anchoredPosition().y;
  }
  // Reads the colour from the material in use, so a choice that was saved but not applied to the
  // hand would show up here.
  engine::Color HandColour() const { return Model().GetCurrentMaterial()->GetColor("_Skin"); }
  std::vector<bool> Badges() const {
    std::vector<bool> badges;
    for (const auto& button : Skins()._buttons) badges.push_back(button->IsNew());
    return badges;
  }
  static void SaveSkins(int unlocked, int selected) {
    EXPECT_TRUE(shell::Prefs().SetInt(HandCustomizationSkinSelector::SkinsUnlockedPref, unlocked).ok());
    EXPECT_TRUE(shell::Prefs().SetInt(HandCustomizationSkinSelector::SelectedSkinIdPref, selected).ok());
  }
};

// The inner loop starts at i + 1, so each pair of colours is compared once and no colour with
// itself. Later tests tell skins apart by colour alone and depend on this.
TEST_F(HandSkins, TheTableHoldsDistinctSkinsTheFirstStartWearsTheFirstWithOneButtonAndNoBadge) {
  Boot();
  ASSERT_GE(Table().size(), 2u) << "opponents wear the second on some levels";
  for (std::size_t i = 0; i < Table().size(); ++i)
    for (std::size_t j = i + 1; j < Table().size(); ++j) EXPECT_NE(Table()[i], Table()[j]) << i << " " << j;
  Open(1);
  ASSERT_EQ(Skins()._buttons.size(), 1u);
  EXPECT_TRUE(Button(0).IsSelected());
  EXPECT_FALSE(Button(0).IsNew());
  EXPECT_TRUE(Button(0).gameObject().activeInHierarchy());
  EXPECT_EQ(HandColour(), Table()[0]);
  EXPECT_EQ(mgr->GetHandsColor(), Table()[0]);
}

// Buttons step down by 160, so the second is at -160 from the first and the third at -320. A new
// skin is offered with a badge but not put on; wearing it takes a click. Seven parts open one more
// skin, just as five do.
TEST_F(HandSkins, AVisitWithFivePartsAddsTheNextSkinBelowWithItsBadgeAndAClickWearsIt) {
  Boot();
  Open(4);
  EXPECT_EQ(Skins()._buttons.size(), 1u) << "four parts unlock nothing";
  ASSERT_TRUE(mgr->TryHide());
  Open(5);
  ASSERT_EQ(Skins()._buttons.size(), 2u);
  EXPECT_FLOAT_EQ(ButtonY(1), ButtonY(0) - 160);
  EXPECT_EQ(Badges(), (std::vector<bool>{false, true}));
  EXPECT_FALSE(Button(1).IsSelected());
  EXPECT_EQ(shell::Prefs().GetInt(HandCustomizationSkinSelector::SkinsUnlockedPref, 1), 2);

  ASSERT_TRUE(engine::UiSystem::Of(world).Click(Button(1).gameObject()));
  EXPECT_EQ(shell::Prefs().GetInt(HandCustomizationSkinSelector::SelectedSkinIdPref, 0), 1);
  EXPECT_EQ(HandColour(), Table()[1]) << "recoloured at once";
  EXPECT_EQ(mgr->GetHandsColor(), Table()[1]) << "the next match's hand";
  EXPECT_FALSE(Button(0).IsSelected());
  EXPECT_TRUE(Button(1).IsSelected());

  ASSERT_TRUE(mgr->TryHide());
  Open(7);
  ASSERT_EQ(Skins()._buttons.size(), 3u);
  EXPECT_EQ(Badges(), (std::vector<bool>{false, false, true})) << "only the newest keeps a badge";
  EXPECT_FLOAT_EQ(ButtonY(2), ButtonY(0) - 320);
  EXPECT_TRUE(Button(1).IsSelected());
}

// The first visit leaves a badge on the second skin, so the empty badges after AddAll show that it
// was removed. The next visit with five parts has nothing left to open, and the saved count stays
// at the table's size.
TEST_F(HandSkins, WithEverySkinOpenAFurtherUnlockChangesNothing) {
  Boot();
  Open(5);
  Skins().AddAll();
  const std::size_t all = Table().size();
  ASSERT_EQ(Skins()._buttons.size(), all);
  EXPECT_EQ(Badges(), std::vector<bool>(all, false)) << "set up again: no badge";
  ASSERT_TRUE(mgr->TryHide());
  Open(5);
  EXPECT_EQ(Skins()._buttons.size(), all);
  EXPECT_EQ(Badges(), std::vector<bool>(all, false));
  EXPECT_EQ(shell::Prefs().GetInt(HandCustomizationSkinSelector::SkinsUnlockedPref, 1),
            static_cast<int>(all));
}

// The open count is held between 1 and the table's size, and the worn number between 0 and the
// last index. The worn number is clamped against the table and not against the open count: -3/40
// gives one button and the last colour.
TEST_F(HandSkins, SavedSkinNumbersBeyondTheTableAreClampedIntoIt) {
  // Numbers an older build with more skins, or a damaged store, may have left.
  const struct {
    int unlocked;
    int selected;
    int buttons;  // -1: the whole table
    int worn;     // -1: the table's last
  } cases[] = {{99, 99, -1, -1}, {99, 2, -1, 2}, {1, 0, 1, 0}, {0, -5, 1, 0}, {-3, 40, 1, -1}};
  for (const auto& c : cases) {
    SaveSkins(c.unlocked, c.selected);
    Boot();
    const int last = static_cast<int>(Table().size()) - 1;
    const int buttons = c.buttons < 0 ? last + 1 : c.buttons;
    const int worn = c.worn < 0 ? last : c.worn;
    EXPECT_EQ(Skins()._buttons.size(), static_cast<std::size_t>(buttons)) << c.unlocked << "/" << c.selected;
    EXPECT_EQ(Skins().SelectedSkinId(), worn) << c.unlocked << "/" << c.selected;
    EXPECT_EQ(mgr->GetHandsColor(), Table()[static_cast<std::size_t>(worn)]);
    EXPECT_EQ(HandColour(), Table()[static_cast<std::size_t>(worn)]);
    // The next case starts the game again on what this one saved.
    world.Destroy(&mgr->gameObject());
    // The canvas has to go as well, because Boot creates another of the same name and tests look
    // it up by name.
    world.Destroy(world.Find("Canvas"));
    Step();
  }
}

// With one skin open, Select(1) is ignored. The pref is read with a default of -1 so that a key
// never written differs from a saved 0.
TEST_F(HandSkins, AClosedSkinCannotBeWorn) {
  Boot();
  Skins().Select(1);
  EXPECT_EQ(Skins().SelectedSkinId(), 0);
  EXPECT_EQ(shell::Prefs().GetInt(HandCustomizationSkinSelector::SelectedSkinIdPref, -1), -1)
      << "nothing saved";
  EXPECT_EQ(HandColour(), Table()[0]);
}

}  // namespace
}  // namespace progression
