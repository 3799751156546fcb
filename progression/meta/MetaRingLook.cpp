/*
 * Turns a ring's metal and gem numbers into colours and paints them on a band and a stone
 * renderer. Each number is a position in a fixed palette, so the order of the rows must agree with
 * the numbering the callers use.
 */
#include "progression/meta/MetaRingLook.h"

#include <algorithm>
#include <array>

#include "engine/render/Material.h"
#include "engine/scene/CloneMap.h"

namespace progression::MetaLevel {
namespace {

// BRONZE, SILVER, GOLD, DIAMOND, DOUBLE, TRIPPLE and MEGA DIAMOND.
constexpr std::array<engine::Color, 7> Metals{{{0.80f, 0.50f, 0.25f, 1},
                                               {0.78f, 0.80f, 0.84f, 1},
                                               {1.00f, 0.80f, 0.20f, 1},
                                               {0.70f, 0.92f, 1.00f, 1},
                                               {0.60f, 0.85f, 1.00f, 1},
                                               {0.55f, 0.75f, 1.00f, 1},
                                               {0.85f, 0.65f, 1.00f, 1}}};
// EMERALD, GARNET, SAPPHIRE, KYANITE, TOPAZ, MUSGRAVITE, SPINEL, ALEXANDRITE, JADEITE.
constexpr std::array<engine::Color, 9> Gems{{{0.10f, 0.75f, 0.35f, 1},
                                             {0.65f, 0.08f, 0.15f, 1},
                                             {0.10f, 0.25f, 0.85f, 1},
                                             {0.25f, 0.55f, 0.90f, 1},
                                             {1.00f, 0.70f, 0.20f, 1},
                                             {0.55f, 0.45f, 0.60f, 1},
                                             {0.95f, 0.25f, 0.45f, 1},
                                             {0.45f, 0.30f, 0.70f, 1},
                                             {0.30f, 0.70f, 0.50f, 1}}};

}  // namespace

// A number outside its palette takes the nearest end instead of reading past the array: metal 9
// paints as 6, gem -1 as 0. A new palette row stays unreachable until its clamp bound, the last
// index, is raised too.
void MetaRingLook::Show(int metal, int gem) {
  if (band) band->material().SetColor(Metals[static_cast<std::size_t>(std::clamp(metal, 0, 6))]);
  if (stone) stone->material().SetColor(Gems[static_cast<std::size_t>(std::clamp(gem, 0, 8))]);
}

// Points a cloned ring at its own band and stone, so that Show on the copy leaves the template's
// colours alone.
void MetaRingLook::RemapReferences(const engine::CloneMap& map) {
  map.Remap(band);
  map.Remap(stone);
}

}  // namespace progression::MetaLevel
