#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace engine {
class Material;
}

namespace economy {

struct PackLook;

// The colours and materials of the money room: bright notes in a clear glass
// case or a golden chest, on a white plinth against a sky-blue background.
struct MoneyRoomLook {
  static constexpr engine::Color Background{0.56f, 0.80f, 0.98f, 1.0f};
  static constexpr engine::Color Glass{0.80f, 0.93f, 1.0f, 0.28f};
  static constexpr engine::Color Chest{1.0f, 0.77f, 0.26f, 1.0f};
  static constexpr engine::Color Door{0.98f, 0.58f, 0.16f, 1.0f};
  static constexpr engine::Color Plinth{0.96f, 0.96f, 0.99f, 1.0f};
  static constexpr engine::Color PaperBand{0.99f, 0.96f, 0.84f, 1.0f};
  static constexpr engine::Color Bill{0.55f, 0.86f, 0.52f, 1.0f};
  static constexpr engine::Color Coin{1.0f, 0.84f, 0.2f, 1.0f};
  static constexpr engine::Color Heart{0.96f, 0.26f, 0.36f, 1.0f};
  static constexpr engine::Color Cover{1.0f, 1.0f, 1.0f, 0.0f};

  // The packs of one level. Its colour bands ("_C0" to "_C5", cut at the room
  // heights "_CutY1" to "_CutY5") lighten the bills as the columns rise.
  static std::shared_ptr<engine::Material> PackMaterial(const PackLook& look);
  static std::shared_ptr<engine::Material> Solid(const char* name, engine::Color color);
  // Drawn see-through, behind the solid objects.
  static void MakeTransparent(engine::Material& material);
};

}  // namespace economy
