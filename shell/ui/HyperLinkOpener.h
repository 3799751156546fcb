#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace shell {

// Opens the link of its rich-text label that the player taps, in the
// browser. Links are written <link="address">text</link>.
class HyperLinkOpener : public engine::Component, public engine::PointerHandler {
 public:
  // The address of the link over the character at `fraction` (0 to 1) of the
  // label's shown text, for a label whose letters are all as wide; empty outside
  // every link. A click asks the label itself, which knows its letters' places.
  static std::string LinkAt(std::string_view richText, float fraction);

  bool TakesClicks() const override { return true; }
  void OnPointerClick(const engine::PointerEvent& event) override;
};

}  // namespace shell
