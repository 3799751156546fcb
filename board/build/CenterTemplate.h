#pragma once

#include "board/build/BoardLook.h"
#include "board/lattice/Center.h"
#include "board/lattice/CenterNew.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace board {

// The two center templates: a navy plate with the operation's icon, a gold
// rim for the extra-high ones, a cover with a question mark for the hidden
// ones, a glowing ring while it waits for a piece and the owner's mark.
struct CenterTemplate {
  // The new visual style (meshes).
  static CenterNew& BuildNew(engine::World& world, engine::Transform& parent, const BoardLook& look);
  // The classic look (sprites).
  static Center& BuildClassic(engine::World& world, engine::Transform& parent, const BoardLook& look);
};

}  // namespace board
