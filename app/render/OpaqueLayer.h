#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace app {

// A copy of one view's sky and opaque meshes (colour and depth) while nothing in them
// changes: a still camera over a still table costs the software rasteriser a copy
// instead of the meshes' pixels. The pass is always drawn to the window and copied from
// there, never drawn off screen: a rasteriser may round a colour differently in another
// buffer, and a copy keeps every pixel as the window had it. The key is a hash of
// everything that shapes them.
class OpaqueLayer {
 public:
  OpaqueLayer() = default;
  OpaqueLayer(const OpaqueLayer&) = delete;
  OpaqueLayer& operator=(const OpaqueLayer&) = delete;
  ~OpaqueLayer();

  struct Box {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // Whether the layer holds the pass of this key.
  bool Holds(std::uint64_t key) const { return filled_ && key == key_; }
  // Copies what the window (of this size) now shows in `box`, the pass just drawn, as the
  // pass of `key`. False when the layer cannot be made or filled here.
  bool Keep(int windowWidth, int windowHeight, const Box& box, std::uint64_t key);
  // Copies the layer's box to the window: its colour and its depth.
  void Restore() const;
  void Forget() { filled_ = false; }

 private:
  bool Make(int width, int height);
  void Release();
  void Copy(GLuint from, GLuint to) const;

  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  Box box_;
  std::uint64_t key_ = 0;
  bool filled_ = false;
  bool broken_ = false;  // the window's depth cannot be copied to and fro here
};

}  // namespace app
