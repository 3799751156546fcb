// The renderer alone, in a window of its own: a scene of every kind of mesh the engine
// offers, each where the camera projects it and in its material's colour.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game/GameWindow.h"
#include "app/image/PngFile.h"
#include "app/render/FrameRenderer.h"
#include "app/tests/window/PixelChecks.h"
#include "app/tests/window/RenderWindowFixture.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Rope.h"
#include "engine/render/RopeMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace app {
namespace {

using namespace app::testing;
using engine::Color;
using engine::Vector3;

class SceneRendering : public RenderWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenWindow(400, 400, {0, 0, -10}));
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.2f, 0.2f, 0.2f, 1});
  }

  // The colour under the projection of a world point.
  float ShareAt(const PixelImage& image, Vector3 point, const PixelTest& test) {
    const Vector3 screen = camera->WorldToScreenPoint(point);
    return Share(image, static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y), 3, 3, test);
  }

  PixelImage Draw() {
    world.Step(1.0f / 60);
    EXPECT_TRUE(renderer->Render(world, width, height));
    return window->ReadPixels();
  }
};

TEST_F(SceneRendering, MeshesStandWhereTheCameraProjectsThemInTheirColours) {
  Shape(engine::PrimitiveType::Cube, {-3, 2, 0}, Color::red());
  Shape(engine::PrimitiveType::Sphere, {3, 2, 0}, Color::green());
  Shape(engine::PrimitiveType::Cylinder, {-3, -1.5f, 0}, Color::blue());
  engine::GameObject& glow = Shape(engine::PrimitiveType::Cube, {0, 0, 0}, Color::black());
  glow.GetComponent<engine::MeshRenderer>()->material().EnableKeyword("_EMISSION");
  glow.GetComponent<engine::MeshRenderer>()->material().SetColor("_EmissionColor", {1, 1, 1, 1});
  engine::GameObject& ring = world.CreateObject("Ring");
  ring.transform().SetPosition({3, -1.5f, 0});
  ring.transform().SetEulerAngles({90, 0, 0});  // the ring faces the camera
  ring.AddComponent<engine::ProceduralMesh>(engine::TorusShape{1.0f, 0.3f});
  auto& ringRenderer = ring.AddComponent<engine::MeshRenderer>();
  ringRenderer.material().SetColor({1, 0.9f, 0.1f, 1});
  engine::GameObject& lineObject = world.CreateObject("Line");
  auto& line = lineObject.AddComponent<engine::LineRenderer>();
  line.SetPositions({{-4, -4, 0}, {4, -4, 0}});
  line.SetStartWidth(0.4f);
  line.SetEndWidth(0.4f);
  line.SetStartColor({1, 0, 1, 1});
  line.SetEndColor({1, 0, 1, 1});

  const PixelImage image = Draw();
  EXPECT_GT(ShareAt(image, {-3, 2, -0.5f}, Reddish), 0.9f);
  EXPECT_GT(ShareAt(image, {3, 2, -0.5f}, Greenish), 0.9f);
  EXPECT_GT(ShareAt(image, {-3, -1.5f, -0.5f}, Bluish), 0.9f);
  EXPECT_GT(ShareAt(image, {0, 0, -0.5f}, Whiteish), 0.9f);   // black, but glowing white
  EXPECT_GT(ShareAt(image, {4, -1.5f, 0}, Yellowish), 0.9f);  // on the ring
  EXPECT_GT(ShareAt(image, {3, -1.5f, 0},
                    [](const PixelImage::Pixel& p) {  // its hole shows the background
                      return p.r < 80 && p.g < 80 && p.b < 80;
                    }),
            0.9f);
  EXPECT_GT(ShareAt(image, {0, -4, 0},
                    [](const PixelImage::Pixel& p) { return p.r > 100 && p.b > 100 && p.g < 90; }),
            0.9f);
  EXPECT_GT(ShareAt(image, {0, 3.5f, 0}, [](const PixelImage::Pixel& p) { return p.r == 51 && p.g == 51; }),
            0.9f);
}

TEST_F(SceneRendering, SpritesTextParticlesRopesAndBlendShapes) {
  engine::GameObject& tile = world.CreateObject("Tile");
  tile.transform().SetPosition({-3, 2.5f, 0});
  tile.AddComponent<engine::SpriteRenderer>().SetColor({1, 0.5f, 0, 1});

  engine::GameObject& word = world.CreateObject("Word");
  word.transform().SetPosition({1.5f, 2.5f, 0});
  auto& text = word.AddComponent<engine::TextMesh>();
  text.SetText("HI");
  text.SetFontSize(20);
  text.SetCharacterSize(0.1f);
  text.SetColor({0, 1, 1, 1});

  engine::GameObject& sparks = world.CreateObject("Sparks");
  sparks.transform().SetPosition({3, -2, 0});
  auto& particles = sparks.AddComponent<engine::ParticleSystem>();
  particles.SetStartColor({1, 1, 0, 1});
  particles.Emit(30);

  engine::GameObject& a = world.CreateObject("A");
  a.transform().SetPosition({-4, -1, 0});
  engine::GameObject& b = world.CreateObject("B");
  b.transform().SetPosition({-1, -1, 0});
  engine::GameObject& strand = world.CreateObject("Strand");
  auto& rope = strand.AddComponent<engine::Rope>();
  rope.SetEnds(&a.transform(), &b.transform());
  rope.SetRestLength(3.0f);
  auto& tube = strand.AddComponent<engine::RopeMesh>();
  tube.SetRadius(0.25f);
  tube.material().SetColor({0, 0, 1, 1});

  // A ball whose "Slap_L" shape puffs its left side out past where the plain ball ends.
  engine::GameObject& head = world.CreateObject("Head");
  head.transform().SetPosition({0, -3, 0});
  auto mesh = engine::Primitives::CreateMesh(engine::PrimitiveType::Sphere);
  mesh->AddBlendShape("Slap_L");
  auto& skinned = head.AddComponent<engine::SkinnedMeshRenderer>();
  skinned.SetSharedMesh(mesh);
  skinned.material().SetColor({1, 0, 0, 1});

  const Vector3 pastTheLeftSide{-0.58f, -3, 0};
  PixelImage image = Draw();
  EXPECT_GT(ShareAt(image, {-3, 2.5f, 0}, Orangeish), 0.9f);
  const Vector3 textAt = camera->WorldToScreenPoint({1.6f, 2.5f, 0});
  EXPECT_GT(Share(image, static_cast<int>(textAt.x) + 10, height - 1 - static_cast<int>(textAt.y), 14, 10,
                  [](const PixelImage::Pixel& p) { return p.g > 150 && p.b > 150 && p.r < 100; }),
            0.05f);
  EXPECT_GT(
      Share(image, static_cast<int>(camera->WorldToScreenPoint({3, -1.5f, 0}).x),
            height - 1 - static_cast<int>(camera->WorldToScreenPoint({3, -1.5f, 0}).y), 20, 20, Yellowish),
      0.05f);
  EXPECT_GT(ShareAt(image, {-2.5f, -1.2f, 0}, Bluish), 0.5f);  // the rope, sagging a little
  const Vector3 left = camera->WorldToScreenPoint(pastTheLeftSide);
  const auto leftShare = [&] {
    return Share(image, static_cast<int>(left.x), height - 1 - static_cast<int>(left.y), 1, 1, Reddish);
  };
  EXPECT_LT(leftShare(), 0.1f);
  skinned.SetBlendShapeWeight("Slap_L", 100);
  image = Draw();
  EXPECT_GT(leftShare(), 0.9f);
}

TEST_F(SceneRendering, AnUnchangedFrameIsNotDrawnAgain) {
  engine::GameObject& cube = Shape(engine::PrimitiveType::Cube, {0, 0, 0}, Color::red());
  Draw();
  world.Step(1.0f / 60);
  EXPECT_FALSE(renderer->Render(world, width, height));
  cube.transform().SetPosition({1, 0, 0});
  world.Step(1.0f / 60);
  EXPECT_TRUE(renderer->Render(world, width, height));
  cube.GetComponent<engine::MeshRenderer>()->material().SetColor(Color::blue());
  world.Step(1.0f / 60);
  EXPECT_TRUE(renderer->Render(world, width, height));
  renderer->Invalidate();
  EXPECT_TRUE(renderer->Render(world, width, height));
}

}  // namespace
}  // namespace app
