#pragma once

#include "app/text/FontSet.h"
#include "engine/ui/Label.h"

namespace app {

// The labels' measurer for these fonts: widths are the sum of the letters' advances (no
// kerning), so a layout made with it puts letters exactly where they are drawn.
engine::Label::Measurer LabelMeasurer(FontSet& fonts);

}  // namespace app
