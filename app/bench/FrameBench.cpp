// Busy frames in a 540 x 1170 window on whatever OpenGL the display offers (Mesa's
// software rasteriser under xvfb-run): the money room under its settings card, and a
// match against the bot some moves in (the board with ropes, both stacks, both figures,
// the booster bar). The engine's update and the draw are timed apart, every frame drawn
// in full, over 600 frames. Run it under a display:
//   xvfb-run -a build/release/app/desktop_bench

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/game/GameWindow.h"
#include "app/render/FrameRenderer.h"
#include "board/lattice/Node.h"
#include "board/rules/Board.h"
#include "board/service/MainService.h"
#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/UiSystem.h"
#include "match/GameMgr.h"
#include "match/LevelMgr.h"
#include "match/TwoPlayersGameMgr.h"
#include "match/screens/RPSGameMgr.h"
#include "scene/GameLoader.h"
#include "scene/GameScene.h"
#include "scene/GameSystemRoot.h"
#include "shell/GameSystem.h"
#include "shell/sound/GameSettingsMgr.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every allocation of the process is counted, so the benchmark can tell whether a
// steady-state draw allocates.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The counting new takes from malloc, so free is the matching release; the compiler cannot
// see that the replacement pair belongs together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

double Percentile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// The window, the renderer and a world with the game's scene, for one benchmark.
struct Desktop {
  std::unique_ptr<app::GameWindow> window;
  std::unique_ptr<app::FrameRenderer> renderer;
  int width = 0, height = 0;

  bool Open(benchmark::State& state) {
    app::GameWindow::Settings settings;
    settings.resizable = false;
    auto opened = app::GameWindow::Open(settings);
    if (!opened.ok()) {
      state.SkipWithError(opened.error().message.c_str());
      return false;
    }
    window = std::move(opened).value();
    auto made = app::FrameRenderer::Create();
    if (!made.ok()) {
      state.SkipWithError(made.error().message.c_str());
      return false;
    }
    renderer = std::move(made).value();
    window->SetSwapInterval(0);
    window->DrawableSize(width, height);
    return true;
  }
  void Draw(engine::World& world) {
    renderer->Invalidate();
    renderer->Render(world, width, height);
  }
};

bool InRoom(const scene::GameScene& game) {
  const scene::GameSystemRoot* root = game.root.Get();
  return root != nullptr && root->MoneyRoomMgr && root->MoneyRoomMgr->gameObject().activeInHierarchy() &&
         !game.loader->LoadingScreen->activeSelf();
}

// Boots to the money room; a first run stops at the character choice, which is made.
bool BootToRoom(engine::World& world, const scene::GameScene& game) {
  for (int frame = 0; frame < 60 * 10 && !InRoom(game); ++frame) {
    world.Step(1.0f / 60);
    if (auto* man = world.FindObjectByName("ManButton")) {
      if (man->activeInHierarchy()) world.System<engine::UiSystem>().Click(*man);
    }
    if (auto* start = world.Find("Canvas/CharacterSelection/Visual/Container2/StartButton")) {
      world.System<engine::UiSystem>().Click(*start);
    }
  }
  return InRoom(game);
}

// 600 frames, each stepped and drawn in full; the times and the draw's allocations.
void Measure(benchmark::State& state, engine::World& world, Desktop& desktop) {
  for (int frame = 0; frame < 60; ++frame) {
    world.Step(1.0f / 60);
    desktop.Draw(world);
  }
  glFinish();
  constexpr int kFrames = 600;
  std::vector<double> update, draw, submit;
  update.reserve(kFrames);
  draw.reserve(kFrames);
  submit.reserve(kFrames);
  long drawAllocations = 0;
  int reused = 0;
  for (auto _ : state) {
    reused = 0;
    update.clear();
    draw.clear();
    submit.clear();
    drawAllocations = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const auto t0 = std::chrono::steady_clock::now();
      world.Step(1.0f / 60);
      const auto t1 = std::chrono::steady_clock::now();
      const long before = allocations.load(std::memory_order_relaxed);
      desktop.Draw(world);
      drawAllocations += allocations.load(std::memory_order_relaxed) - before;
      if (desktop.renderer->stats().opaquePass == app::SceneRenderer::OpaquePass::Reused) ++reused;
      const auto submitted = std::chrono::steady_clock::now();
      glFinish();  // the software rasteriser does its work here
      const auto t2 = std::chrono::steady_clock::now();
      submit.push_back(std::chrono::duration<double, std::milli>(submitted - t1).count());
      update.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      draw.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
  }
  state.counters["update_median_ms"] = Percentile(update, 0.5);
  state.counters["update_p99_ms"] = Percentile(update, 0.99);
  state.counters["draw_median_ms"] = Percentile(draw, 0.5);
  state.counters["draw_p99_ms"] = Percentile(draw, 0.99);
  // The part of the draw spent before the GPU is waited for: walking the scene, building
  // the lists, issuing the calls.
  state.counters["submit_median_ms"] = Percentile(submit, 0.5);
  state.counters["draw_allocs_per_frame"] = static_cast<double>(drawAllocations) / kFrames;
  // The frames whose sky and opaque meshes came from the kept layer.
  state.counters["opaque_reused_share"] = static_cast<double>(reused) / kFrames;
  state.counters["ui_vertices"] = desktop.renderer->stats().uiVertices;
  state.counters["scene_draws"] = desktop.renderer->stats().sceneDraws;
}

void MoneyRoomFrame(benchmark::State& state) {
  Desktop desktop;
  if (!desktop.Open(state)) return;
  engine::World world;
  engine::World::Scope scope(world);
  world.System<engine::Screen>().SetResolution(desktop.width, desktop.height);
  const scene::GameScene game = scene::BuildGameScene(world);
  if (!BootToRoom(world, game)) {
    state.SkipWithError("the game did not reach the money room");
    return;
  }
  // The settings card over the room: more to draw.
  if (shell::GameSettingsMgr::Agent) shell::GameSettingsMgr::Agent->ShowSettingsMenu();
  Measure(state, world, desktop);
}

match::TwoPlayersGameMgr* Match() { return dynamic_cast<match::TwoPlayersGameMgr*>(match::GameMgr::Agent); }

bool HumanToMove() {
  const match::TwoPlayersGameMgr* m = Match();
  return m && m->IsLoopRunning() && m->currentPlayerId == match::GameMgr::PlayerIdMain && m->MainService &&
         m->MainService->IsRunning() && !board::MainService::TouchLocked;
}

engine::Vector2 OnScreen(const board::Node& node) {
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(node.transform().position());
  return {p.x, p.y};
}

// The human's move as a finger draws it: the first line the board still allows.
void DrawALine(engine::World& world) {
  board::MainService& board = *Match()->MainService;
  const board::Board& state = *board.BoardState();
  const auto lines = state.AvailableLines();
  if (lines.Empty()) return;
  const auto& ends = state.GetLattice().LineAt(*lines.begin());
  const board::Node* a = board.NodeAt(ends.first);
  const board::Node* b = board.NodeAt(ends.second);
  if (!a || !b) return;
  engine::Input& finger = world.System<engine::Input>();
  finger.PressPointer(OnScreen(*a));
  world.Step(1.0f / 60);
  finger.MovePointer((OnScreen(*a) + OnScreen(*b)) * 0.5f);
  world.Step(1.0f / 60);
  finger.MovePointer(OnScreen(*b));
  world.Step(1.0f / 60);
  finger.ReleasePointer(OnScreen(*b));
  world.Step(1.0f / 60);
}

void MatchFrame(benchmark::State& state) {
  Desktop desktop;
  if (!desktop.Open(state)) return;
  engine::World world;
  engine::World::Scope scope(world);
  world.System<engine::Screen>().SetResolution(desktop.width, desktop.height);
  // A returning player past the board's tutorial and the new-items explainer, below the
  // level of the adverts between moves.
  engine::PrefsStore& prefs = world.System<engine::Prefs>().Store();
  (void)prefs.SetInt("GenderIdPref", 0);
  (void)prefs.SetInt("NewItemsTutorial", 1);
  (void)prefs.SetInt(match::LevelMgr::LevelPref, 2);
  const scene::GameScene game = scene::BuildGameScene(world);
  if (!BootToRoom(world, game)) {
    state.SkipWithError("the game did not reach the money room");
    return;
  }
  if (auto* play = world.Find("Canvas/MoneyRoom/UI/ActionButtons/StartButton"))
    world.System<engine::UiSystem>().Click(*play);
  // Through the search and the first-move game, then four lines of the player's with
  // the bot's answers between them.
  int lines = 0;
  for (int frame = 0; frame < 60 * 120 && lines < 4; ++frame) {
    world.Step(1.0f / 60);
    if (engine::GameObject* close = world.Find("SdkOverlays/AdvertisementPanel/CloseButton");
        close && close->activeInHierarchy())
      world.System<engine::UiSystem>().Click(*close);
    match::TwoPlayersGameMgr* m = Match();
    if (!m) continue;
    if (match::RPSGameMgr* rps = m->RPSGameMgr.Get(); rps && rps->IsPlaying() && rps->SelectedMoveId() < 0) {
      if (engine::Transform* sign = rps->transform().Find("NewRPSContainer/Paper");
          sign && sign->gameObject().activeInHierarchy())
        world.System<engine::UiSystem>().Click(sign->gameObject());
    }
    if (HumanToMove()) {
      for (int settle = 0; settle < 36; ++settle) world.Step(1.0f / 60);  // the camera's drawing pose
      DrawALine(world);
      ++lines;
    }
  }
  if (lines < 4) {
    state.SkipWithError("the match did not reach the player's fifth turn");
    return;
  }
  for (int frame = 0; frame < 60 * 30 && !HumanToMove(); ++frame) world.Step(1.0f / 60);
  Measure(state, world, desktop);
}

BENCHMARK(MoneyRoomFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MatchFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
