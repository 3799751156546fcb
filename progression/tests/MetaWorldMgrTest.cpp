/*
 * Drives the world map through its on-screen buttons and checks what a player would see: camera,
 * price text, pictures, country colours and the selected country. The fixture builds the map under
 * a tilted camera, initialises it and shows it, so a test starts with the first country of the
 * first continent selected. A press travels through the UI system to the map manager, which raises
 * the country's saved step from 0 to 3 and refreshes the HUD. Steps live in the saved preferences,
 * while the selection lives in the manager and starts over with a new showing.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "progression/MetaWorldMgr.h"
#include "progression/tests/ProgressionFixture.h"
#include "progression/world/MetaCountryHud.h"
#include "shell/saved/Stores.h"

namespace progression {
namespace {

// The shipped world map (three continents of three countries) under the main camera.
class WorldMap : public testing::ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    engine::GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<engine::Camera>();
    // The odd tilt of 32 degrees is there to be recognised again: the map turns the camera to 75,
    // and hiding must bring back exactly this value.
    cam.transform().SetEulerAngles({32, 0, 0});
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    map = &MetaWorldMgr::Build(world, world.CreateObject("Root").transform(), canvas.transform());
    map->Init();
    map->Show();
    hud = map->MetacountryHud.Get();
  }

  void Press(const engine::Ref<engine::Button>& button) {
    engine::UiSystem::Of(world).Click(button->gameObject());
  }
  std::string Price() const { return hud->priceText->text(); }
  std::string Country() const { return map->SelectedCountry()->CountryName; }
  // Returns the raw shared material so tests can compare by identity with the map's own materials;
  // an equal-looking copy would not match.
  const engine::Material* MaterialOf(int continent, int country) const {
    const auto& c =
        map->Continents[static_cast<std::size_t>(continent)].Countries[static_cast<std::size_t>(country)];
    return c.CountryTransform->gameObject().GetComponent<engine::Renderer>()->sharedMaterial().get();
  }
  static int Step(const std::string& country) { return MetaWorldMgr::GetCountryUnlockIndex(country); }

  engine::Camera* camera = nullptr;
  MetaWorldMgr* map = nullptr;
  MetaWorld::MetaCountryHud* hud = nullptr;
};

TEST_F(WorldMap, ShowingTheMapLooksDownOnItAndHidingItTurnsTheCameraBack) {
  EXPECT_TRUE(camera->orthographic());
  EXPECT_NEAR(camera->transform().eulerAngles().x, 75, 1e-3f);
  EXPECT_TRUE(map->worldMap->activeSelf());
  EXPECT_TRUE(hud->gameObject().activeSelf());
  // Projection and angle are checked before any frame has run, so they must change within Show
  // itself. Position and size get 0.6 s to arrive.
  RunFor(0.6f);
  EXPECT_NEAR(camera->orthographicSize(), map->Continents[0].CameraSize, 1e-3f);
  EXPECT_NEAR((camera->transform().position() - map->Continents[0].CameraPosition).magnitude(), 0, 1e-3f);
  map->Hide();
  EXPECT_FALSE(camera->orthographic());
  EXPECT_NEAR(camera->transform().eulerAngles().x, 32, 1e-3f);
  EXPECT_FALSE(map->worldMap->activeSelf());
  EXPECT_FALSE(hud->gameObject().activeSelf());
}

TEST_F(WorldMap, ThreePressesBuyAHouseALandmarkAndTheWholeCountry) {
  ASSERT_EQ(Country(), "France");
  EXPECT_EQ(Price(), "$1000");
  EXPECT_EQ(hud->placeTypeText->text(), "Buy a house");
  EXPECT_EQ(hud->placeToBuyImg->sprite(), "house");
  EXPECT_EQ(MaterialOf(0, 0), map->SelectedMat.get());
  Press(hud->buyBtn);
  EXPECT_EQ(Step("France"), 1);
  EXPECT_EQ(Price(), "$1000");  // the first country costs the same at every step
  EXPECT_EQ(hud->placeTypeText->text(), "Buy a landmark");
  // A country at step n wears OwnedMats[n - 1], so the first house gives entry 0 and the landmark
  // entry 1.
  EXPECT_EQ(MaterialOf(0, 0), map->OwnedMats[0].get());
  Press(hud->buyBtn);
  EXPECT_EQ(Step("France"), 2);
  EXPECT_EQ(hud->placeTypeText->text(), "Buy an entire country");
  EXPECT_EQ(hud->placeToBuyImg->sprite(), "FR");
  Press(hud->buyBtn);
  EXPECT_EQ(Step("France"), 3);
  // The last step moves the selection on; the country keeps its colour until the map shows again.
  EXPECT_EQ(Country(), "Italy");
  EXPECT_EQ(Price(), "$6000");
  EXPECT_EQ(MaterialOf(0, 0), map->OwnedMats[1].get());
  map->Hide();
  map->Show();
  EXPECT_EQ(MaterialOf(0, 0), map->OwnedMats[2].get());
  EXPECT_EQ(Country(), "France");  // a new showing starts from the continent's first country
  EXPECT_FALSE(hud->buyBtn->gameObject().activeSelf());
  EXPECT_FALSE(hud->priceRoot->activeSelf());
  EXPECT_TRUE(hud->ownedObj->activeSelf());
  // Moves from owned France to Italy, which is still for sale, so the buy button must come back
  // and the owned mark must go.
  Press(hud->nextCountryBtn);
  EXPECT_TRUE(hud->buyBtn->gameObject().activeSelf());
  EXPECT_FALSE(hud->ownedObj->activeSelf());
}

TEST_F(WorldMap, TheContinentArrowsWaitForAHouseInEveryCountry) {
  Press(hud->rightBtn);
  EXPECT_EQ(map->scrollContinentIndex, 0);
  Press(hud->buyBtn);  // France
  // A house does not move the selection, unlike the third step, so the test has to walk on to
  // Italy itself.
  Press(hud->nextCountryBtn);
  Press(hud->buyBtn);  // Italy
  Press(hud->rightBtn);
  EXPECT_EQ(map->scrollContinentIndex, 0);  // Spain has nothing yet
  // From Italy at index 1, one press reaches France at 0 and the next lands on 2.
  Press(hud->prevCountryBtn);
  Press(hud->prevCountryBtn);  // wraps round to Spain
  ASSERT_EQ(Country(), "Spain");
  Press(hud->buyBtn);
  Press(hud->leftBtn);  // wraps round to the last continent
  EXPECT_EQ(map->scrollContinentIndex, 2);
  // The country index was 2 on Spain; changing continent puts it back to 0.
  EXPECT_EQ(map->scrollCountryIndex, 0);
  Press(hud->rightBtn);
  EXPECT_EQ(map->scrollContinentIndex, 2);  // America's countries wait for their houses
}

TEST_F(WorldMap, PricesGrowWithTheCountryTheContinentAndTheStep) {
  // One step in each country is enough to open the arrows. The steps are written after the map is
  // already shown, so the arrow must go by the saved values at the time of the press.
  for (const char* country : {"France", "Italy", "Spain"})
    ASSERT_TRUE(shell::Prefs().SetInt(std::string(MetaWorldMgr::StepKeyPrefix) + country, 1).ok());
  Press(hud->rightBtn);
  ASSERT_EQ(map->scrollContinentIndex, 1);
  // One press back from the first country wraps to the third, the dearest place to see the step
  // matter: each purchase there adds 10000 to the price.
  Press(hud->prevCountryBtn);
  ASSERT_EQ(map->scrollCountryIndex, 2);
  EXPECT_EQ(Price(), "$12000");
  Press(hud->buyBtn);
  EXPECT_EQ(Price(), "$22000");
  Press(hud->buyBtn);
  EXPECT_EQ(Price(), "$32000");
}

TEST_F(WorldMap, TheDiscountsButtonDoesNothing) {
  Press(hud->discountsBtn);
  EXPECT_EQ(Step("France"), 0);
  EXPECT_EQ(Country(), "France");
}

}  // namespace
}  // namespace progression
