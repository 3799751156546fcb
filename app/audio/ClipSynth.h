#pragma once

#include <string_view>
#include <vector>

namespace app {

// The game's sounds, made in code at start-up so that no recording ships with it: a
// short recipe per clip name the game plays (clicks, chimes, thumps, noise bursts, a soft
// looping pad), and a gentle blip for any other name. Mono samples in -1..1.
struct ClipSynth {
  static std::vector<float> Make(std::string_view clipId, int sampleRate);
  // The names with a recipe of their own.
  static const std::vector<std::string_view>& KnownClips();
};

}  // namespace app
