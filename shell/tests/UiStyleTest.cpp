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
  for (const char* other : {"MainCamera", "ui.", "ui.book", "go", "UI.go"}) {
    object.SetTag(other);
    EXPECT_EQ(UiStyles::Of(object), UiStyle::Plain) << other;
  }
  EXPECT_EQ(UiStyles::Named("book"), std::nullopt);
}

}  // namespace
}  // namespace shell
