/*
 * Compiles a vertex and a fragment source, links them into one GL program and returns either the
 * owning object or an error that carries the driver's log. Build runs the steps in order and
 * deletes what it has created so far when one of them fails. Creating, replacing and destroying a
 * program all call GL, so its context has to be current each time.
 */
#include "app/render/ShaderProgram.h"

#include <vector>

namespace app {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // At least one byte, so that data() is a terminated string even when the driver reports a length
  // of 0.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

base::Result<GLuint> Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_FALSE) {
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    return base::Error{std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log};
  }
  return shader;
}

}  // namespace

base::Result<ShaderProgram> ShaderProgram::Build(const char* vertexSource, const char* fragmentSource) {
  auto vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  if (!vertex.ok()) return vertex.error();
  auto fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!fragment.ok()) {
    glDeleteShader(vertex.value());
    return fragment.error();
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex.value());
  glAttachShader(program, fragment.value());
  glLinkProgram(program);
  // GL only flags an attached shader for deletion and frees it along with the program, so this
  // suits both outcomes of the link.
  glDeleteShader(vertex.value());
  glDeleteShader(fragment.value());
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_FALSE) {
    const std::string log = InfoLog(program, true);
    glDeleteProgram(program);
    return base::Error{"shader link: " + log};
  }
  return ShaderProgram(program);
}

ShaderProgram::~ShaderProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) glDeleteProgram(id_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

}  // namespace app
