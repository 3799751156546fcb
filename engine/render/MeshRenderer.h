#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object with its material.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
};

}  // namespace engine
