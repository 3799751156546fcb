#pragma once

#include <string>

namespace app {

// Sources of the lit shader: a sky-and-ground ambient, up to four lights with a soft
// wrap, a little shine and a rim light, emission added, alpha from the material.
extern const char* const kMeshVertexShader;
// The fragment shader is built once per number of lights (LIGHTS defined before it): a
// loop of known length is unrolled, which the software rasteriser runs much faster.
extern const char* const kMeshFragmentShader;
// The first line of the fragment shader for `lights` lights (1 to kMaxLights).
std::string MeshFragmentHeader(int lights);
constexpr int kMaxLights = 4;

}  // namespace app
