/*
 * Holds the program's single table of 32 layer names and translates between names, indices and
 * mask bits by linear search.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The local static is filled on first use, so it is ready even for a caller running during static
// initialization.
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  unsigned bits = 0;
  for (std::string_view name : layerNames) {
    const int layer = NameToLayer(name);
    // The -1 of an unknown name must not reach the shift, which is undefined for negative counts.
    if (layer >= 0) bits |= 1u << layer;
  }
  return static_cast<int>(bits);
}

int LayerMask::NameToLayer(std::string_view layerName) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (layerName.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < 32; ++i) {
    if (names[static_cast<std::size_t>(i)] == layerName) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= 32) {
    Log::Warning("layer " + std::to_string(layer) + " is outside 0..31; not named", "Physics");
    return;
  }
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
