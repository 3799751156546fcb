#include "app/render/OpaqueLayer.h"

namespace app {

OpaqueLayer::~OpaqueLayer() { Release(); }

void OpaqueLayer::Release() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
  filled_ = false;
}

bool OpaqueLayer::Make(int width, int height) {
  if (framebuffer_ != 0 && width == width_ && height == height_) return true;
  Release();
  // The depth is kept in the window's own format: a copy between the two is exact, and
  // allowed only between equal formats.
  GLint depthBits = 0, stencilBits = 0, depthType = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  while (glGetError() != GL_NO_ERROR) {
  }
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                        &depthBits);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE,
                                        &depthType);
  if (glGetError() != GL_NO_ERROR) return false;
  // A window without a stencil answers the question with an error.
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                        &stencilBits);
  if (glGetError() != GL_NO_ERROR) stencilBits = 0;
  GLint alphaBits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                        &alphaBits);
  if (glGetError() != GL_NO_ERROR) alphaBits = 8;
  GLenum depthFormat = 0;
  if (depthBits == 24) depthFormat = stencilBits == 8 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT24;
  if (depthBits == 32 && stencilBits == 0)
    depthFormat = depthType == GL_FLOAT ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT32;
  if (depthFormat == 0) return false;
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, alphaBits == 0 ? GL_RGB8 : GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(
      GL_FRAMEBUFFER, depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
      GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const GLenum err = glGetError();
  if (!complete || err != GL_NO_ERROR) {
    Release();
    return false;
  }
  width_ = width, height_ = height;
  return true;
}

void OpaqueLayer::Copy(GLuint from, GLuint to) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  const int x0 = box_.x, y0 = box_.y, x1 = box_.x + box_.width, y1 = box_.y + box_.height;
  glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool OpaqueLayer::Keep(int windowWidth, int windowHeight, const Box& box, std::uint64_t key) {
  filled_ = false;
  if (broken_ || box.width <= 0 || box.height <= 0) return false;
  if (!Make(windowWidth, windowHeight)) {
    broken_ = true;
    return false;
  }
  box_ = box;
  glDisable(GL_SCISSOR_TEST);
  while (glGetError() != GL_NO_ERROR) {
  }
  Copy(0, framebuffer_);
  if (glGetError() != GL_NO_ERROR) {
    broken_ = true;
    return false;
  }
  key_ = key;
  filled_ = true;
  return true;
}

void OpaqueLayer::Restore() const {
  glDisable(GL_SCISSOR_TEST);
  Copy(framebuffer_, 0);
}

}  // namespace app
