#include "app/render/FrameRenderer.h"

#include <epoxy/gl.h>

#include "engine/ui/Label.h"

namespace app {

base::Result<std::unique_ptr<FrameRenderer>> FrameRenderer::Create() {
  auto fonts = FontSet::Open();
  if (!fonts.ok()) return fonts.error();
  auto flat = FlatRenderer::Create();
  if (!flat.ok()) return flat.error();
  auto scene = SceneRenderer::Create();
  if (!scene.ok()) return scene.error();
  return std::unique_ptr<FrameRenderer>(
      new FrameRenderer(std::move(fonts).value(), std::move(flat).value(), std::move(scene).value()));
}

FrameRenderer::FrameRenderer(std::unique_ptr<FontSet> fonts, std::unique_ptr<FlatRenderer> flat,
                             std::unique_ptr<SceneRenderer> scene)
    : fonts_(std::move(fonts)),
      atlas_(std::make_unique<FontAtlas>(*fonts_)),
      flat_(std::move(flat)),
      scene_(std::move(scene)),
      painter_(*atlas_) {
  // Labels lay out with the widths their letters are drawn at (sizes in canvas units).
  FontSet* fonts_ptr = fonts_.get();
  engine::Label::SetMeasurer([fonts_ptr](std::string_view text, float size, bool bold) {
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const int length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
      char32_t cp = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
      for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
      width += fonts_ptr->AdvanceEm(cp, bold) * size;
      i += static_cast<std::size_t>(length);
    }
    return width;
  });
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
  scene_->Draw(*flat_, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  flat_->SyncAtlas(*atlas_);
  flat_->Draw(ui_, Mat4::Pixels(static_cast<float>(width), static_cast<float>(height)), height);
  stats_.uiVertices = static_cast<int>(ui_.vertices().size());
  stats_.sceneDraws = scene_->drawCount();
  return true;
}

}  // namespace app
