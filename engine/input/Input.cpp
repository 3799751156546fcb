/*
 * Collects pointer, key and text events in a queue and turns them into per-frame state. The press,
 * move, release and key calls only append; nothing changes for readers until Tick runs in the
 * input phase. Tick first clears what lasted one frame, then applies the queue in order, then
 * works out how far each touch moved. The getters read that state, so it stays the same until the
 * next input phase.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

Input& Input::Current() {
  if (World* world = World::Current()) return world->System<Input>();
  static Input detached;
  return detached;
}

void Input::Tick(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  BeginFrame();
  // The whole queue goes into one frame: a press and release queued together set both the pressed
  // and released flags, while the button ends up not held.
  for (const Pending& event : queue_) Apply(event);
  queue_.clear();
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    Touch& touch = touches_[i];
    // Measured over the whole frame: moves from 10 to 12 and then 15 give 5, not 3. For a touch
    // that began in this frame, the start is its press position.
    touch.deltaPosition = touch.position - framePositions_[i];
    // Only resting touches become Moved, so Began and Ended are not overwritten.
    if (touch.phase == TouchPhase::Stationary && touch.deltaPosition.sqrMagnitude() > 0.0f) {
      touch.phase = TouchPhase::Moved;
    }
  }
}

void Input::BeginFrame() {
  pointerPressed_ = false;
  pointerReleased_ = false;
  keysDown_.reset();
  keysUp_.reset();
  typed_.clear();
  // An ended touch stays readable for one frame and goes here. This must come before the positions
  // are rebuilt, since both lists are matched by index.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  framePositions_.clear();
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2::zero();
    framePositions_.push_back(touch.position);
  }
}

// Skips ended touches, so a finger that lifts and presses again in one frame gets a second entry.
Touch* Input::FindTouch(int finger) {
  for (Touch& touch : touches_) {
    if (touch.fingerId == finger && touch.phase != TouchPhase::Ended) return &touch;
  }
  return nullptr;
}

void Input::Apply(const Pending& event) {
  switch (event.kind) {
    case Kind::Press:
      // Finger 0 also acts as the mouse pointer.
      if (event.finger == 0) {
        pointer_ = event.position;
        if (!pointerDown_) pointerPressed_ = true;
        pointerDown_ = true;
      }
      // A repeated press of a finger already down only moves it.
      if (Touch* touch = FindTouch(event.finger)) {
        touch->position = event.position;
      } else {
        touches_.push_back({event.finger, event.position, Vector2::zero(), TouchPhase::Began});
        framePositions_.push_back(event.position);
      }
      return;
    case Kind::Move:
      if (event.finger == 0) pointer_ = event.position;
      if (Touch* touch = FindTouch(event.finger)) touch->position = event.position;
      return;
    case Kind::Release:
      if (event.finger == 0) {
        pointer_ = event.position;
        if (pointerDown_) pointerReleased_ = true;
        pointerDown_ = false;
      }
      if (Touch* touch = FindTouch(event.finger)) {
        touch->position = event.position;
        touch->phase = TouchPhase::Ended;
      }
      return;
    case Kind::KeyDown:
      // Tested before the key is set, so repeats of a held key do not count as new presses.
      if (!keys_.test(KeyIndex(event.key))) keysDown_.set(KeyIndex(event.key));
      keys_.set(KeyIndex(event.key));
      return;
    case Kind::KeyUp:
      if (keys_.test(KeyIndex(event.key))) keysUp_.set(KeyIndex(event.key));
      keys_.reset(KeyIndex(event.key));
      return;
    case Kind::Text:
      typed_ += event.text;
      return;
  }
}

std::size_t Input::KeyIndex(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  // Out-of-range codes, including negative ones that turn huge in the cast, share index 0.
  return index < static_cast<std::size_t>(KeyCode::Count) ? index : 0;
}

void Input::PressPointer(Vector2 position, int finger) {
  queue_.push_back({Kind::Press, finger, position, KeyCode::None, {}});
}
void Input::MovePointer(Vector2 position, int finger) {
  queue_.push_back({Kind::Move, finger, position, KeyCode::None, {}});
}
void Input::ReleasePointer(Vector2 position, int finger) {
  queue_.push_back({Kind::Release, finger, position, KeyCode::None, {}});
}

// Releases at the latest known place: the newest queued press or move of this finger, else its
// live touch, else the pointer. With a touch at x 1 and a queued move to x 5, it releases at 5.
void Input::ReleasePointer(int finger) {
  Vector2 at = pointer_;
  if (const Touch* touch = FindTouch(finger)) at = touch->position;
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
    // The kind matters because key and text events also carry finger 0, with an empty position.
    if (it->finger == finger && (it->kind == Kind::Press || it->kind == Kind::Move)) {
      at = it->position;
      break;
    }
  }
  ReleasePointer(at, finger);
}

void Input::PressKey(KeyCode key) { queue_.push_back({Kind::KeyDown, 0, {}, key, {}}); }
void Input::ReleaseKey(KeyCode key) { queue_.push_back({Kind::KeyUp, 0, {}, key, {}}); }
void Input::TypeText(const std::string& text) { queue_.push_back({Kind::Text, 0, {}, KeyCode::None, text}); }

// Only button 0 exists here; others read as false.
bool Input::GetMouseButtonDown(int button) const { return button == 0 && pointerPressed_; }
bool Input::GetMouseButton(int button) const { return button == 0 && pointerDown_; }
bool Input::GetMouseButtonUp(int button) const { return button == 0 && pointerReleased_; }

Touch Input::GetTouch(int index) const {
  // A bad index gives a default touch instead of reading outside the list.
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<std::size_t>(index)];
}

bool Input::GetKeyDown(KeyCode key) const { return keysDown_.test(KeyIndex(key)); }
bool Input::GetKey(KeyCode key) const { return keys_.test(KeyIndex(key)); }
bool Input::GetKeyUp(KeyCode key) const { return keysUp_.test(KeyIndex(key)); }

}  // namespace engine
