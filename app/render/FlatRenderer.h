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
 public:
  static base::Result<std::unique_ptr<FlatRenderer>> Create();
  ~FlatRenderer();
  FlatRenderer(const FlatRenderer&) = delete;
  FlatRenderer& operator=(const FlatRenderer&) = delete;

  // Uploads what the atlas drew since the last call.
  void SyncAtlas(FontAtlas& atlas);
  // `framebufferHeight` turns clip rectangles into scissor boxes.
  void Draw(const UiDrawList& list, const Mat4& matrix, int framebufferHeight);

 private:
  explicit FlatRenderer(ShaderProgram program);

  ShaderProgram program_;
  GLint matrixLocation_ = -1;
  GLint texelLocation_ = -1;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint atlasTexture_ = 0;
  int atlasSize_ = 0;
  std::size_t capacity_ = 0;  // vertices the buffer holds
};

}  // namespace app
