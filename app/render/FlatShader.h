#pragma once

namespace app {

// Sources of the flat shaders. One fragment source serves four kinds, each built with
// its own define (KIND_BOX, KIND_GLYPH, KIND_PLAIN, KIND_RADIAL): a software rasteriser
// runs both sides of a branch, so each kind pays only for its own work.
extern const char* const kFlatVertexShader;
extern const char* const kFlatFragmentShader;
// The define line for a UiVertex kind.
const char* FlatKindDefine(int kind);

}  // namespace app
