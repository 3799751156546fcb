#pragma once

#include "engine/scene/Component.h"

namespace match {

// Marks a part of a body that takes the seat's skin colour (head, neck, ears).
class AvatarSkinElement : public engine::Component {};

}  // namespace match
