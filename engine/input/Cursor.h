#pragma once

#include "engine/scene/WorldSystem.h"

namespace engine {

// Whether the mouse cursor shows over the game's window: the game sets it, the desktop
// front end applies it. Through Cursor::Current() (a detached one without a world).
class Cursor final : public WorldSystem {
 public:
  static Cursor& Current();

  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

 private:
  bool visible_ = true;
};

}  // namespace engine
