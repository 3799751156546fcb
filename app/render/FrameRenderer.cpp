#include "app/render/FrameRenderer.h"

#include <epoxy/gl.h>

#include "app/text/FontMeasurer.h"
#include "engine/ui/Label.h"

namespace app {

base::Result<std::unique_ptr<FrameRenderer>> FrameRenderer::Create() {
  auto fonts = FontSet::Open();
  if (!fonts.ok()) return fonts.error();
  auto flat = FlatRenderer::Create();
  if (!flat.ok()) return flat.error();
  auto scene = SceneRenderer::Create();
  if (!scene.ok()) return scene.error();
  return std::make_unique<FrameRenderer>(Key(), std::move(fonts).value(), std::move(flat).value(),
                                         std::move(scene).value());
}

FrameRenderer::FrameRenderer(Key, std::unique_ptr<FontSet> fonts, std::unique_ptr<FlatRenderer> flat,
                             std::unique_ptr<SceneRenderer> scene)
    : fonts_(std::move(fonts)),
      atlas_(std::make_unique<FontAtlas>(*fonts_)),
      flat_(std::move(flat)),
      scene_(std::move(scene)),
      painter_(*atlas_) {
  // Labels lay out with the widths their letters are drawn at (sizes in canvas units).
  engine::Label::SetMeasurer(LabelMeasurer(*fonts_));
}

FrameRenderer::~FrameRenderer() { engine::Label::SetMeasurer({}); }

bool FrameRenderer::Render(const engine::World& world, int width, int height) {
  ui_.Clear();
  painter_.Paint(world, ui_);
  scene_->Collect(world, width, height, painter_);
  const std::uint64_t digest = ui_.Digest() ^ (scene_->Digest() * 1099511628211ull);
  if (valid_ && digest == lastDigest_ && width == lastWidth_ && height == lastHeight_) return false;
  lastDigest_ = digest;
  lastWidth_ = width;
  lastHeight_ = height;
  valid_ = true;

  glViewport(0, 0, width, height);
  // Both passes may have drawn new glyphs into the atlas.
  flat_->SyncAtlas(*atlas_);
  scene_->Draw(*flat_, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  flat_->Draw(ui_, Mat4::Pixels(static_cast<float>(width), static_cast<float>(height)));
  stats_.uiVertices = static_cast<int>(ui_.vertices().size());
  stats_.sceneDraws = scene_->drawCount();
  return true;
}

}  // namespace app
