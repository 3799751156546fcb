#pragma once

#include <cstdint>
#include <memory>

#include "app/render/CanvasPainter.h"
#include "app/render/FlatRenderer.h"
#include "app/render/FramePlacement.h"
#include "app/render/SceneRenderer.h"
#include "app/render/UiDrawList.h"
#include "app/text/FontAtlas.h"
#include "app/text/FontSet.h"
#include "base/Result.h"

namespace engine {
class World;
}

namespace app {

// Draws one frame of a world: each camera's view of the scene (sky, lit meshes, sprites,
// text, lines, particles), then the UI canvases over it, inside the game's place in the
// window (the sides of a wide window get the first camera's backdrop, a shade darker). A frame whose every
// drawn value is the same as the last drawn one is not drawn again (Render returns false), unless
// Invalidate() was called (the window was uncovered or resized).
class FrameRenderer {
  // Made only through the factory above; the key keeps others from calling the constructor.
  struct Key {
    explicit Key() = default;
  };

 public:
  FrameRenderer(Key, std::unique_ptr<FontSet> fonts, std::unique_ptr<FlatRenderer> flat,
                std::unique_ptr<SceneRenderer> scene);
  // Needs a current OpenGL 3.3 context. Installs the fonts' metrics as the labels' measurer.
  static base::Result<std::unique_ptr<FrameRenderer>> Create();
  ~FrameRenderer();

  bool Render(const engine::World& world, const FramePlacement& placement);
  bool Render(const engine::World& world, int width, int height) {
    return Render(world, FramePlacement::Whole(width, height));
  }
  void Invalidate() { valid_ = false; }
  // The texts the next Render draws, in window pixels from the top left (for scripts).
  DrawnTexts RenderTexts(const engine::World& world, const FramePlacement& placement);

  // How the last frame went, for the benchmark.
  struct Stats {
    int uiVertices = 0;
    int sceneDraws = 0;
    SceneRenderer::OpaquePass opaquePass = SceneRenderer::OpaquePass::Drawn;
  };
  // Whether an unchanged sky and opaque meshes are copied from the last frame (on by default).
  void KeepOpaqueLayer(bool keep) { scene_->KeepOpaqueLayer(keep); }
  const Stats& stats() const { return stats_; }
  FontAtlas& atlas() { return *atlas_; }

 private:
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<FontAtlas> atlas_;
  std::unique_ptr<FlatRenderer> flat_;
  std::unique_ptr<SceneRenderer> scene_;
  CanvasPainter painter_;
  UiDrawList ui_;
  std::uint64_t lastDigest_ = 0;
  FramePlacement last_;
  bool valid_ = false;
  Stats stats_;
};

}  // namespace app
