#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace board {

// The board's own shapes. Icons lie flat (in x and z, about 0.8 across) so a
// camera above the table reads them; plates are unit triangles with the apex
// towards +z, marks the same triangle standing in x and y.
struct BoardMeshes {
  static std::shared_ptr<engine::Mesh> Plus();
  static std::shared_ptr<engine::Mesh> Cross();
  static std::shared_ptr<engine::Mesh> DivideSign();
  static std::shared_ptr<engine::Mesh> PercentSign();
  static std::shared_ptr<engine::Mesh> Arrow();
  static std::shared_ptr<engine::Mesh> TrianglePlate(float size);
  static std::shared_ptr<engine::Mesh> TriangleMark(float size);
  static std::shared_ptr<engine::Mesh> Pawn();
  static std::shared_ptr<engine::Mesh> Disc(float radius, float height);
};

}  // namespace board
