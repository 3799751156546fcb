/*
 * Holds one GL program id that can be moved but not copied, so that a single object deletes it; 0
 * means no program.
 */
#pragma once

#include <epoxy/gl.h>

#include <string>

#include "base/Result.h"

namespace app {

// A linked vertex and fragment shader pair; deleted with the object.
class ShaderProgram {
 public:
  static base::Result<ShaderProgram> Build(const char* vertexSource, const char* fragmentSource);
  ShaderProgram() = default;
  ~ShaderProgram();
  // The source must drop its id, or its destructor would delete the program this object now holds.
  ShaderProgram(ShaderProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  GLuint id() const { return id_; }
  // -1 when the linked program has no active uniform of that name.
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  void Use() const { glUseProgram(id_); }

 private:
  explicit ShaderProgram(GLuint id) : id_(id) {}
  GLuint id_ = 0;
};

}  // namespace app
