/*
 * Checks that button and panel styles survive being written to an object and read back. Both kinds
 * share the object's single tag, so setting one replaces the other, and a tag that a reader does
 * not recognise counts as Plain.
 */
#include "shell/style/PanelStyle.h"
#include "shell/style/UiStyle.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace shell {
namespace {

TEST(UiStyle, AStyleSetOnAnObjectReadsBackAndAnUnmarkedOneIsPlain) {
  engine::World world;
  engine::GameObject& object = world.CreateObject("Button");
  EXPECT_EQ(UiStyles::Of(object), UiStyle::Plain);
  for (const UiStyle style : UiStyles::kAll) {
    UiStyles::Set(object, style);
    EXPECT_EQ(UiStyles::Of(object), style) << UiStyles::Name(style);
  }
  // Near misses: the prefix alone, an unknown name after it, a name without it and the wrong case.
  for (const char* other : {"MainCamera", "ui.", "ui.book", "go", "UI.go"}) {
    object.SetTag(other);
    EXPECT_EQ(UiStyles::Of(object), UiStyle::Plain) << other;
  }
  EXPECT_EQ(UiStyles::Named("book"), std::nullopt);
}

TEST(UiStyle, APanelStyleReadsBackAndNeverPassesForAButtonStyle) {
  engine::World world;
  engine::GameObject& object = world.CreateObject("Picture");
  EXPECT_EQ(PanelStyles::Of(object), PanelStyle::Plain);
  for (const PanelStyle style : PanelStyles::kAll) {
    PanelStyles::Set(object, style);
    EXPECT_EQ(PanelStyles::Of(object), style) << PanelStyles::Name(style);
    EXPECT_EQ(UiStyles::Of(object), UiStyle::Plain) << PanelStyles::Name(style);
  }
  // Overwrites the last panel style, so the panel reader falls back to Plain.
  UiStyles::Set(object, UiStyle::Close);
  EXPECT_EQ(PanelStyles::Of(object), PanelStyle::Plain);
}

}  // namespace
}  // namespace shell
