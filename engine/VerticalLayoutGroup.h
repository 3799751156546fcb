/*
 * Passes true to the base constructor and adds nothing else.
 */
#pragma once

#include "engine/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
