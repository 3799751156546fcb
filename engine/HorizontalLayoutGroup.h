/*
 * Passes false to the base constructor and adds nothing else.
 */
#pragma once

#include "engine/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
