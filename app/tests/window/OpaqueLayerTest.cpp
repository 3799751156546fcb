// The kept layer of a still view's sky and opaque meshes: reused while nothing in it
// changes, drawn again when anything that shapes its pixels does, and the picture the same
// as one drawn without it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game/GameWindow.h"
#include "app/render/FrameRenderer.h"
#include "app/tests/window/RenderWindowFixture.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace app {
namespace {

using app::testing::RenderWindowFixture;
using engine::Color;
using engine::Vector3;
using Pass = SceneRenderer::OpaquePass;

class OpaqueLayerTest : public RenderWindowFixture {
 public:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(320, 480, {0, 2, -10}));
    renderer->KeepOpaqueLayer(true);
    camera->SetClearFlags(engine::CameraClearFlags::Skybox);
    // A floor and a grid of blocks standing on it, overlapping on the screen, enough of
    // them for the layer to pay.
    floor = &Shape(engine::PrimitiveType::Cube, {0, -1, 0}, {20, 0.2f, 20}, {0.5f, 0.4f, 0.3f, 1});
    for (int i = 0; i < 24; ++i) {
      blocks.push_back(&Shape(engine::PrimitiveType::Sphere,
                              {static_cast<float>(i % 6) - 2.5f, static_cast<float>(i / 6) * 0.6f - 0.5f,
                               static_cast<float>(i % 4) * 0.7f},
                              {0.9f, 0.9f, 0.9f}, {0.2f + 0.03f * static_cast<float>(i), 0.5f, 0.7f, 1}));
    }
  }

  using RenderWindowFixture::Shape;
  engine::GameObject& Shape(engine::PrimitiveType type, Vector3 at, Vector3 scale, Color color) {
    engine::GameObject& object = Shape(type, at, color);
    object.transform().SetLocalScale(scale);
    return object;
  }

  PixelImage Draw(const FramePlacement& placement) {
    world.Step(1.0f / 60);
    renderer->Invalidate();
    EXPECT_TRUE(renderer->Render(world, placement));
    return window->ReadPixels();
  }
  PixelImage Draw() { return Draw(FramePlacement::Whole(width, height)); }

  // The same frame drawn with no layer at all.
  PixelImage DrawnWithoutLayer(const FramePlacement& placement) {
    renderer->KeepOpaqueLayer(false);
    PixelImage image = Draw(placement);
    EXPECT_EQ(renderer->stats().opaquePass, Pass::Drawn);
    renderer->KeepOpaqueLayer(true);
    return image;
  }

  static int Differing(const PixelImage& a, const PixelImage& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] == b.pixels[i] ? 0 : 1;
    return count;
  }

  engine::GameObject* floor = nullptr;
  std::vector<engine::GameObject*> blocks;
};

TEST_F(OpaqueLayerTest, AStillViewIsKeptThenReused) {
  Draw();
  EXPECT_EQ(renderer->stats().opaquePass, Pass::Drawn);  // nothing was drawn the frame before
  Draw();
  EXPECT_EQ(renderer->stats().opaquePass, Pass::Kept);
  const PixelImage reused = Draw();
  EXPECT_EQ(renderer->stats().opaquePass, Pass::Reused);
  const PixelImage again = Draw();
  EXPECT_EQ(renderer->stats().opaquePass, Pass::Reused);
  EXPECT_EQ(Differing(reused, again), 0);
}

TEST_F(OpaqueLayerTest, AnyChangeToWhatShapesTheLayerDrawsItAgain) {
  const struct {
    std::string what;
    std::function<void(OpaqueLayerTest&)> change;
  } changes[] = {
      {"the camera moves",
       [](OpaqueLayerTest& t) {
         t.camera->transform().SetPosition({0.3f, 2, -10});
       }},
      {"the camera's lens widens", [](OpaqueLayerTest& t) { t.camera->SetFieldOfView(50.0f); }},
      {"a block moves",
       [](OpaqueLayerTest& t) {
         t.blocks[5]->transform().SetPosition({0.1f, 0.2f, 0.3f});
       }},
      {"the floor is recoloured",
       [](OpaqueLayerTest& t) {
         t.floor->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetColor({0.2f, 0.6f, 0.3f, 1});
       }},
      {"a block is hidden", [](OpaqueLayerTest& t) { t.blocks[9]->SetActive(false); }},
      {"a block is added",
       [](OpaqueLayerTest& t) {
         t.Shape(engine::PrimitiveType::Cube, {1, 1, -2}, {0.5f, 0.5f, 0.5f}, {1, 0.2f, 0.2f, 1});
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    Draw(), Draw(), Draw();
    ASSERT_EQ(renderer->stats().opaquePass, Pass::Reused);
    c.change(*this);
    Draw();
    EXPECT_NE(renderer->stats().opaquePass, Pass::Reused);
    Draw(), Draw();
    EXPECT_EQ(renderer->stats().opaquePass, Pass::Reused);
  }
}

TEST_F(OpaqueLayerTest, ANewPlaceInTheWindowFillsTheLayerAgain) {
  // The game's screen narrowed to the middle of the window, the sides in the backdrop.
  FramePlacement middle = FramePlacement::Whole(width, height);
  middle.x = 40;
  middle.width = width - 80;
  Draw(), Draw(), Draw();
  ASSERT_EQ(renderer->stats().opaquePass, Pass::Reused);
  world.System<engine::Screen>().SetResolution(middle.width, middle.height);
  Draw(middle);
  EXPECT_NE(renderer->stats().opaquePass, Pass::Reused);
  Draw(middle), Draw(middle);
  EXPECT_EQ(renderer->stats().opaquePass, Pass::Reused);
}

// The picture drawn from the layer is the one drawn without it, pixel for pixel.
TEST_F(OpaqueLayerTest, TheLayersPictureIsTheWindowsOwn) {
  const FramePlacement whole = FramePlacement::Whole(width, height);
  Draw(), Draw();
  const PixelImage reused = Draw();
  ASSERT_EQ(renderer->stats().opaquePass, Pass::Reused);
  EXPECT_EQ(Differing(reused, DrawnWithoutLayer(whole)), 0);
}

}  // namespace
}  // namespace app
