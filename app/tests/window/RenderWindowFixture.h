#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/game/GameWindow.h"
#include "app/render/FrameRenderer.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace app::testing {

// The renderer alone in a window of the test's own, over a world of the test's own seen
// by its main camera.
class RenderWindowFixture : public ::testing::Test {
 public:
  // Opens a fixed-size window and the renderer, the screen the window's drawable size,
  // and places the main camera at `eye`. Callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void OpenWindow(int windowWidth, int windowHeight, engine::Vector3 eye) {
    GameWindow::Settings settings;
    settings.width = windowWidth;
    settings.height = windowHeight;
    settings.resizable = false;
    auto opened = GameWindow::Open(settings);
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    window = std::move(opened).value();
    auto made = FrameRenderer::Create();
    ASSERT_TRUE(made.ok()) << made.error().message;
    renderer = std::move(made).value();
    window->DrawableSize(width, height);
    world.System<engine::Screen>().SetResolution(width, height);
    engine::GameObject& object = world.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition(eye);
    camera = &object.AddComponent<engine::Camera>();
  }

  // A primitive at `at` in a material of its own of one colour.
  engine::GameObject& Shape(engine::PrimitiveType type, engine::Vector3 at, engine::Color color) {
    engine::GameObject& object = engine::Primitives::Create(world, type);
    object.transform().SetPosition(at);
    auto material = engine::Material::Create("Paint");
    material->SetColor(color);
    object.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return object;
  }

  engine::World world;
  engine::World::Scope scope{world};
  std::unique_ptr<GameWindow> window;
  std::unique_ptr<FrameRenderer> renderer;
  engine::Camera* camera = nullptr;
  int width = 0, height = 0;
};

}  // namespace app::testing
