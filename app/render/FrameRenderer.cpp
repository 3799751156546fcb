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

bool FrameRenderer::Render(const engine::World& world, const FramePlacement& placement) {
  const int width = placement.width, height = placement.height;
  ui_.Clear();
  painter_.Paint(world, ui_);
  scene_->Collect(world, width, height, painter_);
  const std::uint64_t digest = ui_.Digest() ^ (scene_->Digest() * 1099511628211ull);
  if (valid_ && digest == lastDigest_ && placement == last_) return false;
  lastDigest_ = digest;
  last_ = placement;
  valid_ = true;

  // Both passes may have drawn new glyphs into the atlas.
  flat_->SyncAtlas(*atlas_);
  if (placement.HasSides()) scene_->DrawBackdrop(*flat_, placement.windowWidth, placement.windowHeight);
  flat_->SetOrigin(placement.x, placement.y);
  scene_->Draw(*flat_, placement);
  glViewport(placement.x, placement.y, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  flat_->Draw(ui_, Mat4::Pixels(static_cast<float>(width), static_cast<float>(height)));
  flat_->SetOrigin(0, 0);
  glViewport(0, 0, placement.windowWidth, placement.windowHeight);
  stats_.uiVertices = static_cast<int>(ui_.vertices().size());
  stats_.sceneDraws = scene_->drawCount();
  stats_.opaquePass = scene_->lastOpaquePass();
  return true;
}

DrawnTexts FrameRenderer::RenderTexts(const engine::World& world, const FramePlacement& placement) {
  DrawnTexts texts;
  painter_.RecordTexts(&texts);
  scene_->RecordTexts(&texts);
  Invalidate();
  Render(world, placement);
  painter_.RecordTexts(nullptr);
  scene_->RecordTexts(nullptr);
  // The game counts from its screen's bottom left; scripts and screenshots from the window's top left.
  const auto flip = [&](engine::Rect r) {
    return engine::Rect::MinMaxRect(r.xMin() + static_cast<float>(placement.x),
                                    static_cast<float>(placement.windowHeight - placement.y) - r.yMax(),
                                    r.xMax() + static_cast<float>(placement.x),
                                    static_cast<float>(placement.windowHeight - placement.y) - r.yMin());
  };
  for (DrawnText& t : texts) {
    t.box = flip(t.box);
    t.ink = flip(t.ink);
  }
  return texts;
}

}  // namespace app
