#include "app/render/FlatRenderer.h"

#include <cstddef>
#include <string>

#include "app/render/FlatShader.h"

namespace app {
namespace {

void FloatAttribute(GLuint index, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offset));
}

void ByteAttribute(GLuint index, GLint size, std::size_t offset, bool normalized) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_UNSIGNED_BYTE, normalized ? GL_TRUE : GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

base::Result<std::unique_ptr<FlatRenderer>> FlatRenderer::Create() {
  auto renderer = std::make_unique<FlatRenderer>(Key());
  const std::string vertex = std::string("#version 330 core\n") + kFlatVertexShader;
  for (int kind = 0; kind < UiVertex::kKinds; ++kind) {
    const std::string fragment = std::string(FlatKindDefine(kind)) + kFlatFragmentShader;
    auto program = ShaderProgram::Build(vertex.c_str(), fragment.c_str());
    if (!program.ok()) return program.error();
    Program& p = renderer->programs_[kind];
    p.shader = std::move(program).value();
    p.matrix = p.shader.Uniform("uMatrix");
    p.texel = p.shader.Uniform("uAtlasTexel");
    p.shader.Use();
    glUniform1i(p.shader.Uniform("uAtlas"), 0);
  }
  GLuint& vao = renderer->vao_;
  GLuint& vbo = renderer->vbo_;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  FloatAttribute(0, 3, offsetof(UiVertex, x));
  FloatAttribute(1, 2, offsetof(UiVertex, u));
  FloatAttribute(2, 2, offsetof(UiVertex, px));
  FloatAttribute(3, 4, offsetof(UiVertex, halfW));
  FloatAttribute(4, 4, offsetof(UiVertex, fill));
  ByteAttribute(5, 4, offsetof(UiVertex, color), true);
  ByteAttribute(6, 4, offsetof(UiVertex, color2), true);
  ByteAttribute(7, 1, offsetof(UiVertex, kind), false);
  glBindVertexArray(0);
  glGenTextures(1, &renderer->atlasTexture_);
  return renderer;
}

FlatRenderer::~FlatRenderer() {
  glDeleteTextures(1, &atlasTexture_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void FlatRenderer::SyncAtlas(FontAtlas& atlas) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (atlasSize_ != atlas.size()) {
    atlasSize_ = atlas.size();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlasSize_, atlasSize_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else if (atlas.dirty()) {
    const int top = atlas.dirtyTop(), rows = atlas.dirtyBottom() - atlas.dirtyTop();
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, top, atlasSize_, rows, GL_RGBA, GL_UNSIGNED_BYTE,
        atlas.pixels().data() + static_cast<std::size_t>(top) * static_cast<std::size_t>(atlasSize_) * 4);
  }
  atlas.MarkUploaded();
}

void FlatRenderer::Draw(const UiDrawList& list, const Mat4& matrix, bool opaque) {
  const auto& vertices = list.vertices();
  if (vertices.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (vertices.size() > capacity_) {
    capacity_ = vertices.size() + vertices.size() / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(UiVertex)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                  vertices.data());
  const float texel = atlasSize_ > 0 ? 1.0f / static_cast<float>(atlasSize_) : 0.0f;
  for (Program& p : programs_) {
    p.shader.Use();
    glUniformMatrix4fv(p.matrix, 1, GL_FALSE, matrix.data());
    glUniform1f(p.texel, texel);
  }
  int bound = -1;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  if (opaque) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  for (const UiDrawList::Command& command : list.commands()) {
    if (command.count == 0) continue;
    if (command.kind != bound) {
      bound = command.kind;
      programs_[bound < UiVertex::kKinds ? bound : 0].shader.Use();
    }
    if (command.clipped) {
      glEnable(GL_SCISSOR_TEST);
      const engine::Rect& c = command.clip;
      glScissor(static_cast<GLint>(c.xMin()) + originX_, static_cast<GLint>(c.yMin()) + originY_,
                static_cast<GLsizei>(c.width > 0 ? c.width : 0),
                static_cast<GLsizei>(c.height > 0 ? c.height : 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawArrays(GL_TRIANGLES, command.first, command.count);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace app
