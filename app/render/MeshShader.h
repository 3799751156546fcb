#pragma once

namespace app {

// Sources of the lit shader: a sky-and-ground ambient, up to four lights with a soft
// wrap, a little shine and a rim light, emission added, alpha from the material.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
constexpr int kMaxLights = 4;

}  // namespace app
