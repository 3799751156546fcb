/*
 * Checks a progress bar and a popup with one button. The objects are built in code and the fields
 * that the widgets use are wired by hand. The bar is judged by its text, slider and full marker,
 * the popup by its active state and by the haptic requests and sound plays counted after a click.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "shell/SceneKit.h"
#include "shell/saved/Stores.h"
#include "shell/sound/Haptic.h"
#include "shell/sound/SoundsMgr.h"
#include "shell/ui/ProgressBarHandler.h"
#include "shell/ui/SingleButtonPopup.h"

namespace shell {
namespace {

class Widgets : public ::testing::Test {
 protected:
  void SetUp() override { world.System<engine::Prefs>(); }
  engine::World world;
  // Declared after world, so it is destroyed while the world it refers to still exists.
  engine::World::Scope scope{world};
};

TEST_F(Widgets, ProgressBarShowsCurrentOfNeeded) {
  engine::GameObject& bar = world.CreateUIObject("Bar");
  auto& handler = bar.AddComponent<ProgressBarHandler>();
  handler.ProgressText = &SceneKit::Text(world, "Text", bar.transform(), "");
  handler.Slider = &world.CreateUIObject("Slider", &bar.transform()).AddComponent<engine::Slider>();
  handler.ProgressFull = &world.CreateUIObject("Full", &bar.transform());

  handler.Set(3, 10);
  EXPECT_EQ(handler.ProgressText->text(), "3/10");
  EXPECT_FLOAT_EQ(handler.Slider->value(), 0.3f);
  EXPECT_FALSE(handler.ProgressFull->activeSelf());
  // 12 / 10 is 1.2, which the slider cuts to 1, while the text keeps the real counts.
  handler.Set(12, 10);
  EXPECT_EQ(handler.ProgressText->text(), "12/10");
  EXPECT_FLOAT_EQ(handler.Slider->value(), 1);  // the slider holds 0 to 1
  EXPECT_TRUE(handler.ProgressFull->activeSelf());
  handler.Set(0, 0);  // nothing needed: full, no division by zero
  EXPECT_FLOAT_EQ(handler.Slider->value(), 1);
  EXPECT_TRUE(handler.ProgressFull->activeSelf());
  handler.SetMaxed("MAX");
  EXPECT_EQ(handler.ProgressText->text(), "MAX");
}

TEST_F(Widgets, SingleButtonPopupClosesItselfWithALightPulseAndTheButtonSound) {
  auto& sounds = world.CreateObject("Sounds").AddComponent<SoundsMgr>();
  SoundsMgr::Agent = &sounds;
  Haptic::Reset();
  auto& haptics = engine::Haptics::Current();
  // Requests left from before would be counted with the click.
  haptics.ClearRequests();
  engine::GameObject& popup = world.CreateUIObject("Popup");
  auto& single = popup.AddComponent<SingleButtonPopup>();
  single.closeButton = &SceneKit::Button(world, "Close", popup.transform(), "OK");
  // One frame runs before the click. Showing the popup must cause neither a pulse nor a sound.
  world.Step(1.0f / 60);
  EXPECT_TRUE(haptics.requests().empty());
  EXPECT_EQ(sounds.buttonSound->playCount(), 0);
  single.closeButton->onClick.Invoke();
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_EQ(haptics.requests(), std::vector<engine::HapticType>{engine::HapticType::Light});
  EXPECT_EQ(sounds.buttonSound->playCount(), 1);
  // The static Agent outlives this world, so it must not keep pointing at its SoundsMgr.
  SoundsMgr::Agent.Reset();
}

}  // namespace
}  // namespace shell
