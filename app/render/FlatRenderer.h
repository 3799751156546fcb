#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "app/render/Mat4.h"
#include "app/render/ShaderProgram.h"
#include "app/render/UiDrawList.h"
#include "app/text/FontAtlas.h"
#include "base/Result.h"

namespace app {

// Draws UiDrawLists on the GPU: one vertex buffer that grows as needed and is refilled
// each frame, one atlas texture kept in step with the font atlas.
class FlatRenderer {
  // Made only through the factory above; the key keeps others from calling the constructor.
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit FlatRenderer(Key) {}
  static base::Result<std::unique_ptr<FlatRenderer>> Create();
  ~FlatRenderer();
  FlatRenderer(const FlatRenderer&) = delete;
  FlatRenderer& operator=(const FlatRenderer&) = delete;

  // Uploads what the atlas drew since the last call.
  void SyncAtlas(FontAtlas& atlas);
  // Blends over what is drawn unless `opaque` (a backdrop that covers it).
  void Draw(const UiDrawList& list, const Mat4& matrix, bool opaque = false);
  // Where the game's screen starts in the window: clip rectangles are in the game's pixels.
  void SetOrigin(int x, int y) { originX_ = x, originY_ = y; }

 private:
  struct Program {
    ShaderProgram shader;
    GLint matrix = -1;
    GLint texel = -1;
  };

  Program programs_[UiVertex::kKinds];
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint atlasTexture_ = 0;
  int atlasSize_ = 0;
  std::size_t capacity_ = 0;  // vertices the buffer holds
  int originX_ = 0, originY_ = 0;
};

}  // namespace app
