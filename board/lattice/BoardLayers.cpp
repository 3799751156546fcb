#include "board/lattice/BoardLayers.h"

namespace board {

void BoardLayers::Register() {
  engine::LayerMask::SetLayerName(Node, "BoardNode");
  engine::LayerMask::SetLayerName(Plane, "BoardPlane");
  engine::LayerMask::SetLayerName(Center, "BoardCenter");
}

}  // namespace board
