#pragma once

namespace app {

// Sources of the flat shader (rounded boxes, shadows, radial fills, outlined glyphs).
extern const char* const kFlatVertexShader;
extern const char* const kFlatFragmentShader;

}  // namespace app
