// The pause's countdown panel: shown, its fill drains evenly over ten seconds and the
// panel hides; shown again, the drain starts afresh and the earlier one no longer hides it.

#include "online/PauseTimer.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "shell/SceneKit.h"

namespace online {
namespace {

class PauseTimerTest : public ::testing::Test {
 protected:
  PauseTimerTest() {
    engine::GameObject& panel = world.CreateUIObject("PauseTimer");
    panel.SetActive(false);
    timer = &panel.AddComponent<PauseTimer>();
    timer->slider = &shell::SceneKit::Picture(world, "Fill", panel.transform(), {100, 10});
    timer->slider->SetFillAmount(0.3f);
  }
  void Run(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) world.Step(1.0f / 60);
  }
  bool Shown() const { return timer->gameObject().activeSelf(); }
  float Fill() const { return timer->slider->fillAmount(); }

  engine::World world;
  PauseTimer* timer = nullptr;
};

TEST_F(PauseTimerTest, TheFillDrainsEvenlyOverTenSecondsThenThePanelHides) {
  timer->Show(true);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  struct Sample {
    float at;
    float fill;
  };
  float now = 0.0f;
  for (const Sample s : {Sample{2.5f, 0.75f}, Sample{5.0f, 0.5f}, Sample{9.0f, 0.1f}}) {
    Run(s.at - now);
    now = s.at;
    EXPECT_NEAR(Fill(), s.fill, 0.01f) << "at " << s.at << " s";
    EXPECT_TRUE(Shown()) << "at " << s.at << " s";
  }
  Run(10.2f - now);
  EXPECT_FALSE(Shown());
}

TEST_F(PauseTimerTest, ShownAgainItStartsAfreshAndHidingIsAtOnce) {
  timer->Show(true);
  Run(6.0f);
  timer->Show(true);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  Run(5.0f);  // past the first drain's end
  EXPECT_TRUE(Shown());
  EXPECT_NEAR(Fill(), 0.5f, 0.01f);
  timer->Show(false);
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace online
