/*
 * Turns due script events into input for the world and into requests for the game loop. Apply
 * works through the list once, with next_ marking the first event not yet applied. Anything that
 * needs the window or the drawn frame is returned as a request, while clicks on objects that can't
 * be found are kept as failures.
 */
#include "app/game/ScriptPlayer.h"

#include "app/game/ObjectPath.h"
#include "app/input/InputBridge.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

namespace app {

ScriptPlayer::Requests ScriptPlayer::Apply(double gameTime, engine::World& world, const InputBridge& bridge) {
  Requests requests;
  auto& input = world.System<engine::Input>();
  using Kind = ScriptEvent::Kind;
  // Half a millisecond of slack: fixed steps add up to a hair under round times.
  while (next_ < events_.size() && events_[next_].time <= gameTime + 5e-4) {
    // Moves on before acting, so each event is applied once. Stopping at the first event not yet
    // due relies on the script's times being in order.
    const ScriptEvent& e = events_[next_++];
    const engine::Vector2 at = bridge.FromWindow(e.point.x, e.point.y);
    switch (e.kind) {
      case Kind::Click:
        input.PressPointer(at);
        input.ReleasePointer(at);
        break;
      case Kind::Press:
        input.PressPointer(at);
        break;
      case Kind::Move:
        input.MovePointer(at);
        break;
      case Kind::Release:
        input.ReleasePointer(at);
        break;
      case Kind::ClickObject:
        ClickObject(e, world);
        break;
      case Kind::Key:
        // Scripted keys don't pass through the window's event queue, where Escape and F1 are
        // normally handled, so their effects are requested here. The world still gets the key.
        if (e.key == engine::KeyCode::Escape) requests.quit = true;
        if (e.key == engine::KeyCode::F1) requests.toggleDebugMenu = true;
        input.PressKey(e.key);
        input.ReleaseKey(e.key);
        break;
      case Kind::KeyDown:
        if (e.key == engine::KeyCode::Escape) requests.quit = true;
        if (e.key == engine::KeyCode::F1) requests.toggleDebugMenu = true;
        input.PressKey(e.key);
        break;
      case Kind::KeyUp:
        input.ReleaseKey(e.key);
        break;
      case Kind::Type:
        input.TypeText(e.text);
        break;
      case Kind::Screenshot:
        // The frame isn't drawn yet, so only the path is noted.
        requests.screenshots.push_back(e.text);
        break;
      case Kind::Texts:
        requests.texts.push_back(e.text);
        break;
      case Kind::Quit:
        // Doesn't end the loop: events due at the same time after the quit are still applied.
        requests.quit = true;
        break;
    }
  }
  return requests;
}

void ScriptPlayer::ClickObject(const ScriptEvent& event, engine::World& world) {
  const engine::GameObject* object = FindByPath(world, event.text);
  // An object without a RectTransform gives null here and is reported just like a missing one.
  const auto* rect =
      object != nullptr ? dynamic_cast<const engine::RectTransform*>(&object->transform()) : nullptr;
  if (rect == nullptr) {
    const std::string failure =
        "script line " + std::to_string(event.line) + ": no active UI object \"" + event.text + "\"";
    engine::Log::Error(failure, "Script");
    // Any entry makes the run's exit code 1, but the script carries on.
    failures_.push_back(failure);
    return;
  }
  // Its centre, tapped like any other point: whatever covers it gets the tap.
  const auto corners = rect->GetWorldCorners();
  // Midway between opposite corners: (100, 40) and (300, 80) give (200, 60). The point goes to the
  // input as it is, without the FromWindow conversion that script coordinates get.
  const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  auto& input = world.System<engine::Input>();
  input.PressPointer(centre);
  input.ReleasePointer(centre);
}

}  // namespace app
