#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/render/DrawnText.h"
#include "app/render/FramePlacement.h"
#include "app/render/GpuMesh.h"
#include "app/render/Mat4.h"
#include "app/render/MeshBatches.h"
#include "app/render/MeshLevels.h"
#include "app/render/MeshShader.h"
#include "app/render/OpaqueLayer.h"
#include "app/render/ShaderProgram.h"
#include "app/render/UiDrawList.h"
#include "base/Result.h"
#include "engine/math/Color.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Camera;
class Component;
class LineRenderer;
class Material;
class ParticleSystem;
class SkinnedMeshRenderer;
class SpriteRenderer;
class TextMesh;
class Transform;
class World;
}  // namespace engine

namespace app {

class CanvasPainter;
class FlatRenderer;

// The 3-D part of a frame. Collect() walks the world once per camera (in camera depth
// order) and gathers what it sees: lit meshes (primitives, procedural meshes, skinned
// meshes pushed out by their blend-shape weights, rope tubes, line renderers as tubes)
// in their materials' colours, and flat things (sprites, 3-D text, particles as
// billboards). Draw() clears as the camera says, draws the opaque meshes, the flat things
// and then the transparent meshes back to front. GPU meshes are rebuilt only when their
// engine mesh (or the renderer that makes them) changes.
class SceneRenderer {
  // Made only through the factory above; the key keeps others from calling the constructor.
  struct Key {
    explicit Key() = default;
  };

 public:
  // One lit program per number of lights, [0] for one light.
  struct LitProgram {
    ShaderProgram program;
    GLint model = -1, viewProj = -1, normal = -1, color = -1, emission = -1, camera = -1, sky = -1,
          ground = -1, lightPos = -1, lightColor = -1;
  };
  using LitPrograms = std::array<LitProgram, kMaxLights>;
  SceneRenderer(Key, LitPrograms programs);
  static base::Result<std::unique_ptr<SceneRenderer>> Create();

  void Collect(const engine::World& world, int width, int height, CanvasPainter& painter);
  std::uint64_t Digest() const { return digest_; }
  void Draw(FlatRenderer& flat, const FramePlacement& placement);
  // The whole window in the first camera's backdrop (its sky or colour), a shade darker:
  // what shows beside the game's screen in a wide window.
  void DrawBackdrop(FlatRenderer& flat, int windowWidth, int windowHeight);
  int drawCount() const { return static_cast<int>(items_.size()); }
  // How the last frame's sky and opaque meshes were drawn: to the window only, to the
  // window and kept (they had not changed since the frame before), or copied from the layer.
  enum class OpaquePass { Drawn, Kept, Reused };
  OpaquePass lastOpaquePass() const { return lastPass_; }
  // Whether an unchanged sky and opaque meshes are kept and reused (the default).
  void KeepOpaqueLayer(bool keep) {
    keepLayer_ = keep;
    layer_.Forget();
  }
  // While set, every 3-D text collected is added to `texts` in screen pixels (null stops it).
  void RecordTexts(DrawnTexts* texts) { record_ = texts; }

  // A material's look: colour, emission and whether it blends.
  struct Surface {
    engine::Color color;
    engine::Color emission;
    bool transparent = false;
  };
  static Surface SurfaceOf(const engine::Material* material);

 private:
  struct Item {
    const GpuMesh* mesh = nullptr;
    Mat4 model;
    float normal[9] = {};
    Surface surface;
    float depth = 0.0f;
    std::uint64_t print = 0;  // everything that shapes its pixels
    bool settled = false;     // drawn the same the frame before: it may join a batch
  };
  struct View {
    int x = 0, y = 0, width = 0, height = 0;
    engine::CameraClearFlags clear = engine::CameraClearFlags::Skybox;
    engine::Color background;
    Mat4 viewProj;
    engine::Vector3 eye, right, up, forward;
    bool orthographic = false;
    // Screen pixels per world unit: at a distance of one unit in a perspective view.
    float pixelsPerUnit = 1.0f;
    float nearPlane = 0.01f;
    std::size_t firstItem = 0, itemCount = 0;
    UiDrawList sky;
    UiDrawList flat;
    UiDrawList texts;  // texts sorted above the scene: drawn last, over everything
  };
  // A mesh the renderer makes itself (line tubes, deformed skinned meshes).
  struct Made {
    engine::Ref<engine::Component> owner;
    std::uint64_t key = 0;
    std::unique_ptr<GpuMesh> gpu;
    int lastFrame = 0;
  };

  void CollectLights(const engine::World& world);
  void CollectView(const engine::World& world, const engine::Camera& camera, View& view,
                   CanvasPainter& painter);
  // A mesh placed by the transform (null: its vertices are in world coordinates).
  void AddItem(const GpuMesh* mesh, const engine::Component& owner, const engine::Transform* placed,
               const Surface& surface, View& view);
  void DrawItem(const Item& item) const;
  // Draws the run of settled items gathered in run_ (one batch when there are several).
  void DrawRun();
  // The mesh at the detail its size on the screen needs.
  const GpuMesh* MeshAtSize(const std::shared_ptr<engine::Mesh>& mesh, const engine::Transform& t,
                            const View& view);
  const GpuMesh* LineMesh(const engine::LineRenderer& line);
  const GpuMesh* SkinnedMesh(const engine::SkinnedMeshRenderer& skinned);
  Made& MadeFor(const engine::Component& owner);
  void AddSprite(const engine::SpriteRenderer& sprite, View& view, CanvasPainter& painter);
  void AddText(const engine::TextMesh& text, View& view, CanvasPainter& painter);
  void AddParticles(const engine::ParticleSystem& particles, View& view);
  void DrawItems(const View& view, bool transparent);
  // The sky and the opaque meshes, from the kept layer when they are as it holds them.
  void DrawOpaquePass(FlatRenderer& flat, const FramePlacement& placement, const View& view, bool layered);
  // The key of the first view's sky and opaque meshes at this place in the window.
  std::uint64_t PassKey(const FramePlacement& placement) const;

  // 3-D text laid out once per change of its renderer.
  struct TextLayoutCache {
    engine::Ref<engine::Component> owner;
    int changeCount = -1;
    engine::TextLayout layout;
    int lastFrame = 0;
  };
  const engine::TextLayout& TextLayoutFor(const engine::TextMesh& text, float em);

  LitPrograms programs_;
  DrawnTexts* record_ = nullptr;
  std::unordered_map<const engine::Component*, TextLayoutCache> texts_;
  GpuMeshCache meshes_;
  MeshLevels levels_;
  MeshBatches batches_;
  struct Print {
    std::uint64_t print = 0;
    int frame = 0;
  };
  std::unordered_map<const engine::Component*, Print> prints_;
  std::vector<std::size_t> run_;
  std::vector<MeshBatches::Part> parts_;
  const LitProgram* lit_ = nullptr;
  std::unordered_map<const engine::Component*, Made> made_;
  std::vector<Item> items_;
  std::vector<std::size_t> order_;
  std::vector<const engine::Camera*> cameras_;
  std::vector<View> views_;
  std::size_t viewCount_ = 0;
  int lightCount_ = 0;
  float lightPos_[kMaxLights * 4] = {};
  float lightColor_[kMaxLights * 4] = {};
  std::uint64_t digest_ = 0;
  // The first view's sky and opaque meshes: kept while all of them stay as they were.
  OpaqueLayer layer_;
  bool keepLayer_ = true;
  bool layerFits_ = false;
  std::uint64_t layerKey_ = 0;
  OpaquePass lastPass_ = OpaquePass::Drawn;
  void KeyLayer();
  int frame_ = 0;
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace app
