#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers as bits (bit n = layer n). Converts to and from int so a
// mask reads as the number it is (`LayerMask mask = 256;` is layer 8).
//
// Layer names are shared by the whole program, like a project setting: 0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; the others are named with
// SetLayerName. Main thread only.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}
  constexpr operator int() const { return value; }

  // Whether `layer` is in the mask; a layer outside 0..31 never is.
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(value) >> layer) & 1u) != 0;
  }

  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> layerNames);
  // -1 for an unknown name.
  static int NameToLayer(std::string_view layerName);
  // "" for an unnamed layer or one outside 0..31.
  static std::string LayerToName(int layer);
  // Names layer 0..31 (an empty name clears it); other layers are refused (logged).
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
