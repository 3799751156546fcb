#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "progression/globe/GlobeLandmarkPlacer.h"
#include "progression/globe/GlobeMarker.h"
#include "progression/globe/GlobeViewController.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/localisation/Localization.h"

namespace progression {
namespace {

using Globe::GlobeLandmarkPlacer;
using Globe::GlobeMarker;
using Globe::GlobeViewController;

// A globe at (10, 0, 0) with its camera, over the shipped landmarks or a file of the test's own.
class GlobeView : public testing::ProgressionFixture {
 protected:
  void TearDown() override {
    // A sheet read while the test's own files stood in (none there) must not outlive the test.
    shell::Localization::Reset();
    engine::Resources::SetRoot({});
    if (!folder.empty()) std::filesystem::remove_all(folder);
    ProgressionFixture::TearDown();
  }

  void Build() {
    engine::GameObject& object = world.CreateObject("Globe");
    engine::GameObject& cameraObject = world.CreateObject("GlobeCamera", &object.transform());
    camera = &cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetPosition({10, 0, 180});
    placer = &world.CreateObject("Landmarks", &object.transform()).AddComponent<GlobeLandmarkPlacer>();
    placer->transform().SetPosition({10, 0, 0});
    controller = &object.AddComponent<GlobeViewController>();
    controller->placer = placer;
    controller->globeCamera = camera;
    Step();  // the controller starts
  }

  void UseLandmarks(const std::string& json) {
    folder = std::filesystem::temp_directory_path() / ("zelvanor-globe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    if (!json.empty()) std::ofstream(folder / "landmarks.json") << json;
    engine::Resources::SetRoot(folder);
  }

  static engine::Color ColorOf(const GlobeMarker& marker) {
    return marker.renderer->sharedMaterial()->color();
  }
  void Press(const char* arrow) {
    engine::Transform* button = controller->Overlay()->transform().Find(arrow);
    ASSERT_NE(button, nullptr) << arrow;
    engine::UiSystem::Of(world).Click(button->gameObject());
  }

  std::filesystem::path folder;
  engine::Camera* camera = nullptr;
  GlobeLandmarkPlacer* placer = nullptr;
  GlobeViewController* controller = nullptr;
};

TEST_F(GlobeView, EveryLandmarkOfTheShippedFileStandsOnTheGlobeWhereItIs) {
  Build();
  ASSERT_GE(placer->SpawnedMarkers.size(), 30u);
  ASSERT_EQ(controller->Markers().size(), placer->SpawnedMarkers.size());
  const GlobeMarker& eiffel = *placer->SpawnedMarkers[0];
  EXPECT_EQ(eiffel.gameObject().name(), "[1] Eiffel Tower");
  // 48.8584 N, 2.2945 E: up and towards +z, a little to +x.
  const engine::Vector3 at = eiffel.BaseLocalPosition();
  EXPECT_NEAR(at.magnitude(), 100, 1e-3f);
  EXPECT_NEAR(at.y, 100 * std::sin(48.8584 * M_PI / 180), 1e-2);
  EXPECT_GT(at.x, 0);
  EXPECT_GT(at.z, 0);
  for (const auto& marker : placer->SpawnedMarkers)
    EXPECT_NEAR(marker->BaseLocalPosition().magnitude(), 100, 1e-2f) << marker->gameObject().name();
  // The first landmark is selected and shown; the camera has not moved.
  EXPECT_EQ(ColorOf(eiffel), GlobeMarker::ColSelected);
  EXPECT_EQ(controller->NameLabel()->text(), "Eiffel Tower");
  EXPECT_EQ(controller->PriceLabel()->text(), "$250K");
  EXPECT_EQ(camera->transform().position(), (engine::Vector3{10, 0, 180}));
}

// The shipped landmarks are named in the player's language, each in every language of the
// sheet.
TEST_F(GlobeView, TheShippedLandmarksAreNamedInThePlayersLanguage) {
  shell::Localization::SetLanguage("RU");
  Build();
  EXPECT_EQ(controller->NameLabel()->text(), "Эйфелева башня");
  for (const std::string& code : shell::Localization::LanguageCodes()) {
    for (const auto& marker : placer->SpawnedMarkers) {
      const std::string key = "Landmark." + std::to_string(marker->Data.id);
      EXPECT_EQ(shell::Localization::GetTranslation(key, "EN"), marker->Data.name);
      EXPECT_FALSE(shell::Localization::GetTranslation(key, code).empty())
          << code << ": " << marker->Data.name;
    }
  }
  shell::Localization::Reset();
}

// A landmark the sheet names otherwise under its id is another one: it keeps the file's name.
TEST_F(GlobeView, ALandmarkTheSheetDoesNotKnowKeepsItsOwnName) {
  shell::Localization::SetLanguage("RU");  // the sheet read before the test's own files stand in
  UseLandmarks(R"([{"id": 1, "name": "Null Island", "coordinates": [0, 0], "price": 999999}])");
  Build();
  EXPECT_EQ(controller->NameLabel()->text(), "Null Island");
  shell::Localization::Reset();
}

TEST_F(GlobeView, TheArrowsFlyTheCameraFromLandmarkToLandmark) {
  UseLandmarks(R"([{"id": 7, "name": "North Pole", "coordinates": [90, 0], "price": 2500000},
                   {"id": 8, "name": "Null Island", "coordinates": [0, 0], "price": 999999},
                   {"id": 9, "name": "East", "coordinates": [0, 90], "price": 500}])");
  Build();
  ASSERT_EQ(controller->Markers().size(), 3u);
  EXPECT_EQ(controller->Markers()[0]->gameObject().name(), "[7] North Pole");
  EXPECT_NEAR(controller->Markers()[1]->BaseLocalPosition().z, 100, 1e-3f);
  EXPECT_NEAR(controller->Markers()[0]->BaseLocalPosition().y, 100, 1e-3f);
  Press("\u25B6");
  EXPECT_EQ(controller->CurrentIndex(), 1);
  EXPECT_EQ(controller->NameLabel()->text(), "Null Island");
  EXPECT_EQ(controller->PriceLabel()->text(), "$999K");
  EXPECT_EQ(ColorOf(*controller->Markers()[0]), GlobeMarker::ColDefault);
  RunFor(controller->animDuration + 0.05f);
  // Looking at the globe's centre from above the landmark.
  const engine::Vector3 seen = camera->transform().position() - engine::Vector3{10, 0, 0};
  EXPECT_NEAR(seen.z, 180, 1e-2f);
  EXPECT_NEAR(seen.x, 0, 1e-2f);
  Press("\u25C0");
  Press("\u25C0");  // wraps round to the last
  EXPECT_EQ(controller->CurrentIndex(), 2);
  EXPECT_EQ(controller->PriceLabel()->text(), "$0K");
  RunFor(controller->animDuration + 0.05f);
  const engine::Vector3 east = camera->transform().position() - engine::Vector3{10, 0, 0};
  EXPECT_NEAR(east.x, 180, 1e-1f);
  EXPECT_NEAR(east.z, 0, 1e-1f);
  EXPECT_NEAR(engine::Vector3::Dot(camera->transform().forward(), {-1, 0, 0}), 1, 1e-3f);
}

TEST_F(GlobeView, APurchasedMarkerKeepsItsColourOnceDeselected) {
  Build();
  GlobeMarker& first = *controller->Markers()[0];
  first.SetPurchased(true);
  EXPECT_EQ(ColorOf(first), GlobeMarker::ColPurchased);
  controller->Next();
  EXPECT_EQ(ColorOf(first), GlobeMarker::ColPurchased);
  RunFor(0.3f);
  EXPECT_NEAR(first.transform().localScale().x, 1, 1e-3f);
  const GlobeMarker& second = *controller->Markers()[1];
  EXPECT_NEAR(second.transform().localScale().x, GlobeMarker::SelectedScale, 1e-3f);
  const engine::Vector3 out = second.BaseLocalPosition() * (1 + second.popOutDistance / 100);
  EXPECT_NEAR((second.transform().localPosition() - out).magnitude(), 0, 1e-2f);
}

TEST_F(GlobeView, WithoutTheLandmarksFileTheGlobeHasNoMarkersAndTheArrowsDoNothing) {
  UseLandmarks("");
  engine::LogCapture log;
  Build();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "landmarks.json not found in Resources"));
  EXPECT_TRUE(controller->Markers().empty());
  Press("\u25B6");
  EXPECT_EQ(controller->CurrentIndex(), 0);
  EXPECT_EQ(camera->transform().position(), (engine::Vector3{10, 0, 180}));
}

TEST_F(GlobeView, ADamagedLandmarksFileIsReportedWithItsField) {
  UseLandmarks(R"([{"id": 1, "name": "A", "coordinates": [95, 0], "price": 1}])");
  engine::LogCapture log;
  Build();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "landmarks.json: [0].coordinates[0]"));
  EXPECT_TRUE(controller->Markers().empty());
}

}  // namespace
}  // namespace progression
