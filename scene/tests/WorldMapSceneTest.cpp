/*
 * Drives the booted game through clicks on the world map and checks the saved result. The
 * fixture's helpers read state through the MetaWorldMgr agent, while purchases and tab changes go
 * through the UI paths, so button wiring is tested along with the rules. The single test is one
 * long sequence: each part relies on the purchases and selection left by the one before, and the
 * last part boots again to see what was kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "progression/ChessUpgradeMgr.h"
#include "progression/MetaWorldMgr.h"
#include "progression/world/MetaCountryHud.h"
#include "scene/MetaWorldDebugger.h"
#include "scene/tests/GameWorldFixture.h"
#include "shell/saved/Stores.h"

namespace scene {
namespace {

using progression::MetaWorldMgr;

class WorldMapScene : public testing::GameWorldFixture {
 protected:
  static constexpr const char* Buy = "Canvas/WorldMapHud/BuyButton";
  static constexpr const char* NextCountry = "Canvas/WorldMapHud/NextCountryButton";
  static constexpr const char* NextContinent = "Canvas/WorldMapHud/NextContinentButton";
  static constexpr const char* CardsTab = "Canvas/NavBar/NavBarRoot/Cards";
  static constexpr const char* HomeTab = "Canvas/NavBar/NavBarRoot/MainMenu";

  void BootReturning() {
    // The prefs go in before Boot, so startup already finds a returning player's values.
    Preset([](engine::PrefsStore& prefs) {
      EXPECT_TRUE(prefs.SetInt("GenderIdPref", 0).ok());
      EXPECT_TRUE(prefs.SetInt(progression::ChessUpgradeMgr::CollectionTutorialKey, 1).ok());
    });
    Boot();
    ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  }
  // Dereferences the agent unchecked. It is null until SetNewMeta(true), so the helpers built on
  // Map() may be called only after that.
  MetaWorldMgr& Map() const { return *MetaWorldMgr::Agent; }
  static std::string Text(const engine::Ref<engine::Label>& label) { return label->text(); }
  std::string Price() const { return Map().MetacountryHud->priceText->text(); }
  std::string Selected() const { return Map().SelectedCountry()->CountryName; }
  static int StepOf(const char* country) { return MetaWorldMgr::GetCountryUnlockIndex(country); }
};

TEST_F(WorldMapScene, WithTheNewMetaOnTheFirstTabSellsTheWorldStepByStep) {
  BootReturning();
  EXPECT_EQ(MetaWorldMgr::Agent, nullptr);  // off in the desktop game
  MetaWorldDebugger::SetNewMeta(true);
  ASSERT_NE(MetaWorldMgr::Agent, nullptr);
  Click(CardsTab);
  Step();
  ASSERT_TRUE(Map().worldMap->activeSelf());
  EXPECT_FALSE(InMoneyRoom());
  // This reference is used again after the tab is left, but not after the second boot.
  engine::Camera& camera = *engine::Camera::main();
  EXPECT_TRUE(camera.orthographic());
  EXPECT_NEAR(camera.transform().eulerAngles().x, 75, 1e-3f);
  EXPECT_EQ(Selected(), "France");
  EXPECT_EQ(Text(Map().MetacountryHud->countryName), "France");
  EXPECT_EQ(Text(Map().MetacountryHud->continentName), "Europe");

  // The continent arrows wait for a house in every country of Europe.
  Click(NextContinent);
  // The index stays at 0 because no country has reached step 1 yet. The same click moves it to 1
  // once the loop below has bought a house in France, Italy and Spain.
  EXPECT_EQ(Map().scrollContinentIndex, 0);
  for (const char* country : {"France", "Italy", "Spain"}) {
    ASSERT_EQ(Selected(), country);
    Click(Buy);
    EXPECT_EQ(StepOf(country), 1);
    Click(NextCountry);
  }
  Click(NextContinent);
  ASSERT_EQ(Map().scrollContinentIndex, 1);
  EXPECT_EQ(Text(Map().MetacountryHud->continentName), "Asia");
  EXPECT_EQ(Price(), "$2000");  // the first country of the second continent
  // Japan whole: a house, a landmark, the country; then the selection moves on.
  Click(Buy);
  // The first purchase leaves Japan selected, and its second step costs the same as its first.
  EXPECT_EQ(Price(), "$2000");
  Click(Buy);
  Click(Buy);
  EXPECT_EQ(StepOf("Japan"), 3);
  // The third purchase completes Japan and moves the selection without a click on NextCountry.
  EXPECT_EQ(Selected(), "China");
  EXPECT_EQ(Price(), "$7000");

  // Leaving the tab turns the camera back for the money room.
  Click(HomeTab);
  Step();
  EXPECT_FALSE(Map().worldMap->activeSelf());
  EXPECT_FALSE(camera.orthographic());
  EXPECT_TRUE(InMoneyRoom());

  // The steps are saved: after a restart the bought countries show their colours.
  Boot();
  ASSERT_TRUE(RunUntil([&] { return InMoneyRoom() && !LoadingScreenOn(); }));
  MetaWorldDebugger::SetNewMeta(true);
  Click(CardsTab);
  Step();
  EXPECT_EQ(StepOf("Japan"), 3);
  const auto& japan = Map().Continents[1].Countries[0];
  // The material follows the step reached, not the continent: Japan at step 3 wears OwnedMats[2],
  // and France at step 1 wears OwnedMats[0].
  EXPECT_EQ(japan.CountryTransform->gameObject().GetComponent<engine::Renderer>()->sharedMaterial(),
            Map().OwnedMats[2]);
  const auto& france = Map().Continents[0].Countries[0];
  EXPECT_EQ(france.CountryTransform->gameObject().GetComponent<engine::Renderer>()->sharedMaterial(),
            Map().OwnedMats[0]);
}

}  // namespace
}  // namespace scene
