// The first-run character choice on a manual clock, built as the game builds it.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "progression/CharacterSelectionMgr.h"
#include "progression/tests/ProgressionFixture.h"
#include "shell/saved/Stores.h"

namespace progression {
namespace {

// Builds the choice screen under a new canvas and counts how often its continue callback runs.
class CharacterSelection : public testing::ProgressionFixture {
 protected:
  CharacterSelectionMgr& Choice() {
    engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    CharacterSelectionMgr& mgr = CharacterSelectionMgr::Build(world, canvas.transform());
    // The screen is switched on before Init, as its animations need an active object.
    mgr.gameObject().SetActive(true);
    mgr.Init([this] { ++continued; });
    return mgr;
  }
  // How far (degrees about y) the figure turns away from facing the camera.
  static float TurnFromCamera(const engine::GameObject& model) {
    const engine::Transform* figure = model.transform().Find("Figure");
    const engine::Quaternion q = figure->rotation();
    // For a turn purely about y, the quaternion's y is the sine of half the angle, so the angle is
    // 2 * asin(y), with 57.29578 turning radians into degrees: y = 0.0872 gives about 10. Rounding
    // can push y to 1 or beyond, where asin could return NaN, hence the cap.
    return std::abs(2.0f * std::asin(std::abs(q.y) < 1 ? q.y : 1.0f) * 57.29578f);
  }

  int continued = 0;
};

TEST_F(CharacterSelection, TheChosenFigureEndsFacingTheCameraAndTheChoiceIsSavedAtOnce) {
  for (const int gender : {0, 1}) {
    // Clears the gender saved by the previous round.
    EXPECT_TRUE(shell::Prefs().SetInt(CharacterSelectionMgr::GenderIdPref, -1).ok());
    CharacterSelectionMgr& choice = Choice();
    const engine::GameObject& chosen = gender == 0 ? *choice.manV2 : *choice.womanV2;
    EXPECT_GT(TurnFromCamera(chosen), 10.0f) << gender;  // turned towards the other at first
    choice.SelectGender(gender);
    // Read before any time passes, so the choice is stored on selection and not when the turn
    // ends.
    EXPECT_EQ(CharacterSelectionMgr::GetGenderId(), gender);
    RunFor(0.5f);
    EXPECT_LT(TurnFromCamera(chosen), 0.5f) << gender;
    EXPECT_TRUE(choice.Container2->activeSelf());
    EXPECT_EQ(continued, 0);
    choice.StartGame();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(choice.visual->activeSelf());
    // Each round expects exactly one continue, so the shared counter starts again.
    continued = 0;
  }
}

}  // namespace
}  // namespace progression
