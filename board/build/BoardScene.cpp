#include "board/build/BoardScene.h"

#include "board/build/BoardCamera.h"
#include "board/build/BoardOverlay.h"
#include "board/build/BoardPools.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "shell/pools/VfxPool.h"
#include "shell/sound/SoundsMgr.h"

namespace board {

namespace {

void EnsureSounds(engine::World& world) {
  if (shell::SoundsMgr::Agent) return;
  auto& sounds = world.CreateObject("SoundsMgr").AddComponent<shell::SoundsMgr>();
  sounds.PreInit();
  sounds.Init();
}

void EnsureEffects(engine::World& world) {
  if (shell::VfxPool::Agent) return;
  engine::GameObject& object = world.CreateObject("VfxPool");
  auto& vfx = object.AddComponent<shell::VfxPool>();
  for (auto* effect : {&vfx.starVfx, &vfx.openVfx, &vfx.upgradeVfx, &vfx.mergeImpactVfx}) {
    engine::GameObject& templateObject = world.CreateObject("Effect", &object.transform());
    templateObject.SetActive(false);
    *effect = &templateObject.AddComponent<engine::ParticleSystem>();
  }
  vfx.Init();
}

engine::Camera& EnsureCamera(engine::World& world) {
  if (engine::Camera* camera = engine::Camera::main()) return *camera;
  engine::GameObject& object = world.CreateObject("Main Camera");
  object.SetTag("MainCamera");
  auto& camera = object.AddComponent<engine::Camera>();
  camera.SetFieldOfView(45.0f);
  camera.SetBackgroundColor({0.04f, 0.07f, 0.12f, 1.0f});
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  object.AddComponent<BoardCamera>();
  BoardCamera::Fit(camera);
  return camera;
}

}  // namespace

void BoardScene::FrameCamera(engine::Camera& camera) { BoardCamera::Fit(camera); }

BoardScene BoardScene::Open(engine::World& world, const BoardSceneOptions& options) {
  engine::World::Scope scope(world);
  BoardScene scene;
  BoardPools::Ensure(world);
  EnsureSounds(world);
  EnsureEffects(world);
  scene.camera = &EnsureCamera(world);
  engine::GameObject& light = world.CreateObject("Directional Light");
  light.AddComponent<engine::Light>().SetType(engine::LightType::Directional);
  light.transform().SetEulerAngles({55.0f, -30.0f, 0.0f});

  engine::GameObject& object = world.CreateObject("Board");
  MainService& board = object.AddComponent<MainService>();
  board.forcedLevel = options.level;
  board.forcedGoldStreak = options.goldStreak;
  board.LongRope = options.longRope;
  scene.board = &board;

  engine::GameObject& canvas = world.CreateUIObject("SandboxCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = 20;
  scene.explainer = &BoardOverlay::BuildExplainer(world, canvas.transform());
  if (options.sandbox) {
    BoardSandbox& sandbox = object.AddComponent<BoardSandbox>();
    sandbox.board = &board;
    sandbox.explainer = scene.explainer;
    sandbox.withBot = options.withBot;
    sandbox.presetLines = options.lines;
    scene.sandbox = &sandbox;
  }
  return scene;
}

}  // namespace board
