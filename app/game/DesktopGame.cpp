/*
 * Runs the desktop game from its options to its exit code. DesktopGame::Run reads the script,
 * checks that pictures can be written, opens the window and then the renderer, and lends them to a
 * Session. The session owns the world and loops: input, script, step, draw, swap, wait. Two flags
 * tie its methods together: quit_ ends the loop and failed_ turns the exit code to 1.
 */
#include "app/game/DesktopGame.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/audio/AudioPlayer.h"
#include "app/cli/Script.h"
#include "app/game/GameWindow.h"
#include "app/game/ScriptPlayer.h"
#include "app/image/PngFile.h"
#include "app/input/InputBridge.h"
#include "app/render/FrameRenderer.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Clock.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"

namespace app {
namespace {

// Never zero or negative, so callers can divide by it; a tier that sets no positive rate gets 60.
int TargetFrameRate() {
  const int fps = engine::QualitySettings::Current().targetFrameRate();
  return fps > 0 ? fps : 60;
}

// The state of one run of the loop.
class Session {
 public:
  // Options, hooks, window and renderer are kept by reference and must outlive the session. A
  // deterministic run gets a manual clock, which the loop moves on by a fixed step.
  Session(const Options& options, const GameHooks& hooks, GameWindow& window, FrameRenderer& renderer,
          std::vector<ScriptEvent> script)
      : options_(options),
        hooks_(hooks),
        window_(window),
        renderer_(renderer),
        script_(std::move(script)),
        world_(options.deterministic()
                   ? std::unique_ptr<engine::Clock>(std::make_unique<engine::ManualClock>())
                   : std::make_unique<engine::RealClock>()) {}

  int Run();

 private:
  void Resize();
  void PollEvents();
  void Pace(bool drew);
  bool TakeScreenshot(const std::string& path);
  bool WriteTexts(const std::string& path);

  const Options& options_;
  const GameHooks& hooks_;
  GameWindow& window_;
  FrameRenderer& renderer_;
  ScriptPlayer script_;
  engine::World world_;
  InputBridge bridge_;
  std::unique_ptr<AudioPlayer> audio_;
  FramePlacement placement_;
  // Set by window events, the script, the final screenshot or the callback given to the build
  // hook. The loop tests it before a frame and right after polling; set later, it lets the current
  // frame finish.
  bool quit_ = false;
  // Once true it stays true, so a later success can't hide an earlier failed file.
  bool failed_ = false;
  bool vsync_ = false;
  // When the next frame is due in real time; it sets the pace whenever the swap doesn't.
  std::chrono::steady_clock::time_point nextFrame_ = std::chrono::steady_clock::now();
};

// Brings everything that depends on the window's size back in step. A drawable 1080 pixels wide in
// a window of 540 points gives a scale of 2; a window reporting no width falls back to 1.
void Session::Resize() {
  int width = 0, height = 0;
  window_.DrawableSize(width, height);
  int points = 0, pointsHigh = 0;
  window_.WindowSize(points, pointsHigh);
  placement_ = FramePlacement::Fit(width, height);
  bridge_.SetScale(points > 0 ? static_cast<float>(width) / static_cast<float>(points) : 1.0f, width, height);
  bridge_.SetOrigin(placement_.x, placement_.y);
  // The game sees its own screen: a wide window's sides are not part of it.
  world_.System<engine::Screen>().SetResolution(placement_.width, placement_.height);
  // The old picture no longer fits, so the next frame must be drawn even if nothing in the world
  // moved.
  renderer_.Invalidate();
}

void Session::PollEvents() {
  SDL_Event event;
  auto& input = world_.System<engine::Input>();
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) quit_ = true;
    if (event.type == SDL_WINDOWEVENT) {
      const auto what = event.window.event;
      if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED) Resize();
      // The window's contents may be gone, and an unchanged world would otherwise not be drawn
      // again.
      if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SHOWN) renderer_.Invalidate();
      if (what == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      continue;
    }
    // Holding a key makes the system send repeats; without this test a held F1 would flip the
    // debug menu over and over.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
      if (event.key.keysym.sym == SDLK_ESCAPE) quit_ = true;
      if (event.key.keysym.sym == SDLK_F1 && hooks_.toggleDebugMenu) hooks_.toggleDebugMenu();
    }
    // A scripted run is not disturbed by a stray mouse over its window.
    if (!options_.script) bridge_.Handle(event, input);
  }
}

// Reads the back buffer, so it must run after Render and before Swap, which leaves that buffer's
// contents undefined.
bool Session::TakeScreenshot(const std::string& path) {
  const PixelImage image = window_.ReadPixels();
  const base::Status written = PngFile::Write(path, image);
  if (!written.ok()) {
    engine::Log::Error(written.error().message, "Screenshot");
    return false;
  }
  engine::Log::Info("screenshot " + path + " at " + std::to_string(world_.time().unscaledTime) + " s",
                    "Screenshot");
  return true;
}

// One line per text drawn: where ("ui" or "scene"), the object's path, the text, its box
// and its ink (x0 y0 x1 y1 in window pixels from the top left; "-" for no ink), tab-separated.
bool Session::WriteTexts(const std::string& path) {
  std::ofstream out(path);
  for (const DrawnText& t : renderer_.RenderTexts(world_, placement_)) {
    std::string text = t.text;
    // Line breaks and tabs separate records and columns in the file, so inside a text they become
    // spaces.
    for (char& c : text)
      if (c == '\n' || c == '\t') c = ' ';
    const auto rect = [](const engine::Rect& r) {
      std::ostringstream s;
      s << r.xMin() << ' ' << r.yMin() << ' ' << r.xMax() << ' ' << r.yMax();
      return s.str();
    };
    out << (t.inScene ? "scene" : "ui") << '\t' << t.path << '\t' << text << '\t' << rect(t.box) << '\t'
        << (t.ink.width > 0.0f ? rect(t.ink) : "-") << '\n';
  }
  // A failed open also leaves the stream failed and later writes do nothing, so this one test
  // covers both.
  if (out) return true;
  engine::Log::Error("cannot write " + path, "Script");
  return false;
}

void Session::Pace(bool drew) {
  // Scripts and screenshots run as fast as they can: their clock is the fixed step.
  if (options_.deterministic()) return;
  // A swap that waits for the display has already paced the frame. When nothing was drawn there
  // was no swap, so the sleep below must keep the loop from spinning.
  if (drew && vsync_) {
    nextFrame_ = std::chrono::steady_clock::now();
    return;
  }
  const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / TargetFrameRate()));
  // Counts from the last due time, not from now, so waking 2 ms late shortens the next sleep
  // instead of shifting every later frame.
  nextFrame_ += frame;
  const auto now = std::chrono::steady_clock::now();
  if (nextFrame_ < now - frame) nextFrame_ = now;  // fell behind: no catching up in a burst
  if (nextFrame_ > now) std::this_thread::sleep_until(nextFrame_);
}

// Returns the exit code. A missing or failing build hook returns 1 at once, before the loop, the
// world's Quit and the saving of preferences.
int Session::Run() {
  engine::World::Scope scope(world_);
  // Comes before the build hook so that the scene is built with the real screen resolution already
  // set.
  Resize();
  if (!hooks_.build || !hooks_.build(world_, [this] { quit_ = true; })) return 1;
  audio_ = AudioPlayer::Open();
  const int fps = TargetFrameRate();
  // Zero means unknown and rules out pacing by the display. A 59 Hz display counts as matching 60
  // frames a second; a 144 Hz one doesn't, and Pace sleeps instead.
  const int refresh = window_.refreshRate();
  // The display's blanking paces frames when it runs at the tier's rate.
  vsync_ =
      !options_.deterministic() && refresh > 0 && std::abs(refresh - fps) <= 1 && window_.SetSwapInterval(1);
  if (!vsync_) window_.SetSwapInterval(0);
  bool screenshotTaken = false;
  while (!quit_) {
    PollEvents();
    if (quit_) break;
    // Gets the time before the step, so events due by the start of this frame act on this frame.
    const ScriptPlayer::Requests requests = script_.Apply(world_.time().unscaledTime, world_, bridge_);
    if (requests.toggleDebugMenu && hooks_.toggleDebugMenu) hooks_.toggleDebugMenu();
    if (options_.deterministic()) {
      world_.Step(1.0f / static_cast<float>(TargetFrameRate()));
    } else {
      world_.Step();
    }
    window_.ShowCursor(engine::Cursor::Current().visible());
    if (audio_) audio_->Update(world_);
    // Read after the step, with half a millisecond of slack: at 0.4999 s a picture wanted at 0.5 s
    // is already due.
    const bool shotDue = options_.screenshot && !screenshotTaken &&
                         world_.time().unscaledTime + 5e-4 >= options_.screenshotAfter;
    // Forces a real draw. With an unchanged world Render could skip it, and the picture would be
    // read from a buffer that no longer holds the frame.
    if (shotDue || !requests.screenshots.empty()) renderer_.Invalidate();
    // The call stands left of the ||, so each file is still attempted after one has failed.
    for (const std::string& path : requests.texts) failed_ = !WriteTexts(path) || failed_;
    const bool drew = renderer_.Render(world_, placement_);
    for (const std::string& path : requests.screenshots) failed_ = !TakeScreenshot(path) || failed_;
    if (shotDue) {
      failed_ = !TakeScreenshot(*options_.screenshot) || failed_;
      screenshotTaken = true;
      quit_ = true;
    }
    // Swapping without drawing would show a back buffer with undefined contents.
    if (drew) window_.Swap();
    // Acted on only now, so a screenshot due in the same frame as the quit is still written.
    if (requests.quit) quit_ = true;
    // A script that has run out ends the run unless a screenshot is still to come.
    if (options_.script && script_.done() && !options_.screenshot) quit_ = true;
    Pace(drew);
  }
  // Quit comes before the save so that preferences changed by the quit callbacks are committed
  // too.
  world_.Quit();
  // A failed save is logged but leaves the exit code alone.
  if (const auto saved = engine::PlayerPrefs::Save(); !saved.ok())
    engine::Log::Error("Saved data not committed: " + saved.error().message);
  for (const std::string& failure : script_.failures()) std::cerr << failure << '\n';
  return failed_ || !script_.failures().empty() ? 1 : 0;
}

}  // namespace

DesktopGame::DesktopGame(Options options, GameHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {}

// An unreadable script gives 2; a picture target, window or renderer that fails gives 1. Otherwise
// the session's own code is returned.
int DesktopGame::Run() {
  std::vector<ScriptEvent> script;
  if (options_.script) {
    auto loaded = LoadScriptFile(*options_.script);
    if (!loaded.ok()) {
      std::cerr << "zelvanor: " << loaded.error().message << '\n';
      return 2;
    }
    script = std::move(loaded).value();
  }
  // A picture that could not be written is known before the run: say so now.
  std::vector<std::string> pictures;
  if (options_.screenshot) pictures.push_back(*options_.screenshot);
  for (const ScriptEvent& event : script)
    if (event.kind == ScriptEvent::Kind::Screenshot) pictures.push_back(event.text);
  for (const std::string& picture : pictures) {
    if (const base::Status target = PngFile::CheckTarget(picture); !target.ok()) {
      std::cerr << "zelvanor: " << target.error().message << '\n';
      return 1;
    }
  }
  GameWindow::Settings settings;
  settings.width = options_.width;
  settings.height = options_.height;
  settings.fullscreen = options_.fullscreen;
  // The window must come first: it makes the OpenGL context current. Being declared before the
  // renderer and the session, it is also destroyed after them.
  auto window = GameWindow::Open(settings);
  if (!window.ok()) {
    std::cerr << "zelvanor: " << window.error().message << '\n';
    return 1;
  }
  auto renderer = FrameRenderer::Create();
  if (!renderer.ok()) {
    std::cerr << "zelvanor: cannot draw: " << renderer.error().message << '\n';
    return 1;
  }
  Session session(options_, hooks_, *window.value(), *renderer.value(), std::move(script));
  const int code = session.Run();
  return code;
}

}  // namespace app
