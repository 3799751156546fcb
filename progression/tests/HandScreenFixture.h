#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/RingPlaceholder.h"
#include "progression/hand/HandCustomizationModel.h"
#include "progression/hand/HandCustomizationPlacement.h"
#include "progression/hand/HandCustomizationScreen.h"
#include "progression/hand/HandCustomizationTouchTrack.h"
#include "progression/hand/HandRing.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/SceneKit.h"
#include "shell/saved/CloudSaveIOS.h"
#include "shell/wallet/ResourcesMgr.h"

namespace progression::testing {

// The hand screen as the game builds it, on a manual clock, with the wallet; the
// player's finger is the world's pointer.
class HandScreenFixture : public ProgressionFixture {
 protected:
  void SetUp() override {
    ProgressionFixture::SetUp();
    wallet = &world.CreateObject("ResourcesMgr").AddComponent<shell::ResourcesMgr>();
    wallet->Init();
    EXPECT_TRUE(shell::CloudSaveIOS::CloudWriteInt(shell::ResourcesMgr::CoinsKey, 0).ok());
  }

  // Builds the screen and starts the controller, as the scene root does after the
  // first-run choice; the saved state is what the test left in the stores.
  void Boot() {
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& overlay =
        shell::SceneKit::Hidden(shell::SceneKit::Panel(world, "HandCustomization", canvas.transform()));
    mgr = &world.CreateObject("HandCustomizationMgr").AddComponent<HandCustomizationMgr>();
    HandCustomizationScreen::Build(world, overlay, *mgr);
    mgr->Init();
    Step();
  }
  void Open(int parts) {
    exits = 0;
    mgr->Show([this] { ++exits; });
    mgr->Add(parts);
    RunFor(0.4f);  // the camera settles
  }

  HandCustomizationModel& Model() const { return *mgr->HandCustomizationModel; }
  RingPlaceholder& Finger(int f) const { return *Model().ringPlaceholders[static_cast<std::size_t>(f)]; }
  RingPlaceholder& Spare(int s) const { return *Model().spareRingPlaceholders[static_cast<std::size_t>(s)]; }
  HandCustomizationPlacement& Stand(int i) const { return *mgr->_placements[static_cast<std::size_t>(i)]; }
  static std::string Saved(const RingPlaceholder& spot) {
    return std::to_string(shell::Prefs().GetInt(spot.MetalKey(), -1)) + "," +
           std::to_string(shell::Prefs().GetInt(spot.GemKey(), -1));
  }
  static void SaveRing(const std::string& spot, int metal, int gem) {
    EXPECT_TRUE(shell::Prefs().SetInt("PlaceholderPref_" + spot + "_MetalPref", metal).ok());
    EXPECT_TRUE(shell::Prefs().SetInt("PlaceholderPref_" + spot + "_GemPref", gem).ok());
  }
  int Coins() const { return wallet->Get(shell::ResourceType::Coins); }

  engine::Vector2 ScreenOf(engine::Vector3 worldPoint) const {
    return engine::RectTransformUtility::WorldToScreenPoint(HandCustomizationMgr::ScreenCamera(), worldPoint);
  }
  // Where the floor under the finger is at a screen point.
  static engine::Vector3 FloorAt(engine::Vector2 screen) {
    engine::RaycastHit hit;
    EXPECT_TRUE(
        HandCustomizationTouchTrack::Cast(screen, HandCustomizationTouchTrack::handTouchFloorLayer, hit));
    return hit.point;
  }
  // The screen point whose floor point is `floor`.
  engine::Vector2 ScreenOfFloor(engine::Vector3 floor) const { return ScreenOf(floor); }

  // A finger pressed at `from`, slid in a few frames to `to`, held a moment and lifted.
  void Drag(engine::Vector2 from, engine::Vector2 to, float hold = 0.4f) {
    engine::Input& input = engine::Input::Current();
    input.PressPointer(from);
    Step();
    for (int i = 1; i <= 6; ++i) {
      input.MovePointer(from + (to - from) * (static_cast<float>(i) / 6.0f));
      Step();
    }
    RunFor(hold);
    input.ReleasePointer(to);
    Step();
  }
  // A ring dragged off a finger or spare spot onto another spot.
  void DragSpotTo(const HandItemPlaceholder& from, const HandItemPlaceholder& to) {
    const engine::Vector2 press = ScreenOf(from.transform().position());
    const engine::Vector3 start = FloorAt(press);
    // The ring is carried a unit beyond the finger, toward the back.
    const engine::Vector3 d =
        to.transform().position() - from.transform().position() - engine::Vector3{0, 0, 1};
    Drag(press, ScreenOfFloor(start + engine::Vector3{d.x, 0, d.z}));
  }
  // A stand's ring dragged onto a spot.
  void DragStandTo(const HandCustomizationPlacement& stand, const HandItemPlaceholder& to) {
    const engine::Vector3 rest = stand.GetTargetPosition();
    const engine::Vector2 press = ScreenOf(rest);
    const engine::Vector3 start = FloorAt(press);
    // The ring runs twice as far as the finger.
    const engine::Vector3 d = (to.transform().position() - rest) * 0.5f;
    Drag(press, ScreenOfFloor(start + engine::Vector3{d.x, 0, d.z}));
  }

  shell::ResourcesMgr* wallet = nullptr;
  HandCustomizationMgr* mgr = nullptr;
  int exits = 0;
};

}  // namespace progression::testing
