#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

// Pointer, touches and keys of a world, in screen pixels (origin bottom-left).
//
// The desktop front end or a test feeds events between frames; they are applied in order
// at the start of the next frame (the Input phase), so "down this frame" holds for that
// whole frame. A press and a release fed before one frame are a tap: down and up in the
// same frame. The primary pointer is finger 0 and mouse button 0.
class Input final : public WorldSystem {
 public:
  // The Input of the current world; a detached, empty one without a world.
  static Input& Current();

  void Tick(FramePhase phase) override;

  // ---- feeding
  void PressPointer(Vector2 position, int finger = 0);
  void MovePointer(Vector2 position, int finger = 0);
  void ReleasePointer(Vector2 position, int finger = 0);
  void ReleasePointer(int finger = 0);  // where it is now
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Text typed this frame (UTF-8), for focused input fields.
  void TypeText(const std::string& text);

  // ---- reading, for the current frame
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector3 mousePosition() const { return {pointer_.x, pointer_.y, 0.0f}; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches in the order the fingers went down; an out-of-range index reads a default touch.
  Touch GetTouch(int index) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKey(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  const std::string& inputString() const { return typed_; }
  bool anyKeyDown() const { return keysDown_.any() || GetMouseButtonDown(0); }

 private:
  enum class Kind { Press, Move, Release, KeyDown, KeyUp, Text };
  struct Pending {
    Kind kind;
    int finger = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
  };

  void BeginFrame();
  void Apply(const Pending& event);
  Touch* FindTouch(int finger);
  static std::size_t KeyIndex(KeyCode key);

  std::vector<Pending> queue_;
  std::vector<Touch> touches_;
  std::vector<Vector2> framePositions_;  // position of each touch at the frame's start
  Vector2 pointer_;
  bool pointerDown_ = false;
  bool pointerPressed_ = false;   // this frame
  bool pointerReleased_ = false;  // this frame
  std::bitset<static_cast<std::size_t>(KeyCode::Count)> keys_;
  std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysDown_;
  std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysUp_;
  std::string typed_;
};

}  // namespace engine
