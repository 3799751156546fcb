#include "app/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/render/CanvasPainter.h"
#include "app/render/FlatRenderer.h"
#include "app/render/Skin.h"
#include "app/render/SpritePictures.h"
#include "app/render/StableSort.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RopeMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TextLayout.h"

namespace app {
namespace {

using engine::Color;
using engine::Vector3;

struct Hasher {
  std::uint64_t value = 1469598103934665603ull;
  void Mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    Mix(&v, sizeof v);
  }
};

Mat4 ModelOf(const engine::Transform& t) { return Mat4::TRS(t.position(), t.rotation(), t.lossyScale()); }

// Rotation and inverse scale: normals stay at right angles to scaled surfaces.
void NormalMatrix(const engine::Transform& t, float out[9]) {
  const engine::Quaternion q = t.rotation();
  const Vector3 s = t.lossyScale();
  const Vector3 inv{s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
  const Vector3 axes[3] = {q * Vector3{inv.x, 0, 0}, q * Vector3{0, inv.y, 0}, q * Vector3{0, 0, inv.z}};
  for (int c = 0; c < 3; ++c) {
    out[c * 3 + 0] = axes[c].x;
    out[c * 3 + 1] = axes[c].y;
    out[c * 3 + 2] = axes[c].z;
  }
}

void IdentityNormal(float out[9]) {
  const float id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::memcpy(out, id, sizeof id);
}

bool Contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool InMask(const engine::GameObject& object, const engine::Camera& camera) {
  const int layer = object.layer();
  return layer < 0 || layer > 31 || (camera.cullingMask().value & (1 << layer)) != 0;
}

float Hash01(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

SceneRenderer::Surface SceneRenderer::SurfaceOf(const engine::Material* material) {
  Surface surface;
  if (material == nullptr) {
    surface.color = {0.93f, 0.93f, 0.96f, 1.0f};
    return surface;
  }
  surface.color = Color::white();
  for (const char* property : {"_Color", "_BaseColor", "_Skin"}) {
    if (material->HasProperty(property)) {
      surface.color = material->GetColor(property);
      break;
    }
  }
  if (material->IsKeywordEnabled("_EMISSION")) {
    surface.emission =
        material->HasProperty("_EmissionColor")
            ? material->GetColor("_EmissionColor")
            : Color{surface.color.r * 0.5f, surface.color.g * 0.5f, surface.color.b * 0.5f, 1.0f};
  }
  const std::string& shader = material->shader();
  surface.transparent = surface.color.a < 0.999f || material->IsKeywordEnabled("_ALPHABLEND_ON") ||
                        material->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") ||
                        material->IsKeywordEnabled("_SURFACE_TYPE_TRANSPARENT") ||
                        material->GetFloat("_Mode") >= 2.0f || material->GetFloat("_Surface") >= 1.0f ||
                        Contains(shader, "Transparent") || Contains(shader, "Fade");
  return surface;
}

base::Result<std::unique_ptr<SceneRenderer>> SceneRenderer::Create() {
  LitPrograms programs;
  for (int lights = 1; lights <= kMaxLights; ++lights) {
    const std::string fragment = MeshFragmentHeader(lights) + kMeshFragmentShader;
    auto program = ShaderProgram::Build(kMeshVertexShader, fragment.c_str());
    if (!program.ok()) return program.error();
    LitProgram& p = programs[static_cast<std::size_t>(lights - 1)];
    p.program = std::move(program).value();
    p.model = p.program.Uniform("uModel"), p.viewProj = p.program.Uniform("uViewProj");
    p.normal = p.program.Uniform("uNormalMatrix"), p.color = p.program.Uniform("uColor");
    p.emission = p.program.Uniform("uEmission"), p.camera = p.program.Uniform("uCamera");
    p.sky = p.program.Uniform("uSky"), p.ground = p.program.Uniform("uGround");
    p.lightPos = p.program.Uniform("uLightPos"), p.lightColor = p.program.Uniform("uLightColor");
  }
  return std::make_unique<SceneRenderer>(Key(), std::move(programs));
}

SceneRenderer::SceneRenderer(Key, LitPrograms programs) : programs_(std::move(programs)) {}

void SceneRenderer::CollectLights(const engine::World& world) {
  lightCount_ = 0;
  for (const auto& object : world.objects()) {
    if (lightCount_ >= kMaxLights || !object->activeInHierarchy()) continue;
    const auto* light = object->GetComponent<engine::Light>();
    if (light == nullptr || !light->isActiveAndEnabled()) continue;
    float* pos = &lightPos_[lightCount_ * 4];
    float* color = &lightColor_[lightCount_ * 4];
    const engine::Transform& t = light->transform();
    if (light->type() == engine::LightType::Directional) {
      const Vector3 towards = -t.forward();
      pos[0] = towards.x, pos[1] = towards.y, pos[2] = towards.z, pos[3] = 0.0f;
    } else {
      const Vector3 p = t.position();
      pos[0] = p.x, pos[1] = p.y, pos[2] = p.z, pos[3] = 1.0f;
    }
    const Color c = light->color();
    const float i = light->intensity();
    color[0] = c.r * i, color[1] = c.g * i, color[2] = c.b * i, color[3] = light->range();
    ++lightCount_;
  }
  if (lightCount_ > 0) return;
  // A scene without lights still reads clearly: a warm key light from above the camera's
  // side and a cool fill from the other.
  const Vector3 key = Vector3{-0.45f, 0.8f, -0.55f}.normalized();
  const Vector3 fill = Vector3{0.6f, 0.3f, -0.4f}.normalized();
  const float defaults[8] = {key.x, key.y, key.z, 0, fill.x, fill.y, fill.z, 0};
  const float colors[8] = {0.85f, 0.8f, 0.72f, 0, 0.22f, 0.26f, 0.38f, 0};
  std::memcpy(lightPos_, defaults, sizeof defaults);
  std::memcpy(lightColor_, colors, sizeof colors);
  lightCount_ = 2;
}

void SceneRenderer::Collect(const engine::World& world, int width, int height, CanvasPainter& painter) {
  ++frame_;
  levels_.SetFrame(frame_);
  items_.clear();
  viewCount_ = 0;
  CollectLights(world);
  // Cameras in depth order (creation order among equals).
  std::vector<const engine::Camera*>& cameras = cameras_;
  cameras.clear();
  for (const auto& object : world.objects()) {
    if (!object->activeInHierarchy()) continue;
    const auto* camera = object->GetComponent<engine::Camera>();
    if (camera != nullptr && camera->isActiveAndEnabled()) cameras.push_back(camera);
  }
  StableSortInPlace(cameras.begin(), cameras.end(),
                    [](const engine::Camera* a, const engine::Camera* b) { return a->depth() < b->depth(); });
  for (const engine::Camera* camera : cameras) {
    if (viewCount_ == views_.size()) views_.emplace_back();
    View& view = views_[viewCount_++];
    const engine::Rect r = camera->rect();
    view.x = static_cast<int>(std::lround(r.x * static_cast<float>(width)));
    view.y = static_cast<int>(std::lround(r.y * static_cast<float>(height)));
    view.width = std::max(1, static_cast<int>(std::lround(r.width * static_cast<float>(width))));
    view.height = std::max(1, static_cast<int>(std::lround(r.height * static_cast<float>(height))));
    CollectView(world, *camera, view, painter);
  }
  Hasher hash;
  hash.Add(viewCount_);
  for (std::size_t v = 0; v < viewCount_; ++v) {
    const View& view = views_[v];
    hash.Add(view.x), hash.Add(view.y), hash.Add(view.width), hash.Add(view.height), hash.Add(view.clear);
    hash.Add(view.background), hash.Add(view.viewProj.m);
    hash.Add(view.flat.Digest());
    hash.Add(view.texts.Digest());
  }
  for (const Item& item : items_) {
    hash.Add(item.mesh), hash.Add(item.model.m), hash.Add(item.surface.color),
        hash.Add(item.surface.emission);
  }
  hash.Add(lightCount_);
  hash.Mix(lightPos_, sizeof lightPos_);
  hash.Mix(lightColor_, sizeof lightColor_);
  digest_ = hash.value;
  KeyLayer();
  if (frame_ % 240 == 0) {
    meshes_.Sweep();
    levels_.Sweep(frame_);
    batches_.Sweep(frame_);
    std::erase_if(prints_, [this](const auto& entry) { return frame_ - entry.second.frame > 240; });
    std::erase_if(texts_, [this](const auto& entry) {
      return entry.second.owner.Get() != entry.first || frame_ - entry.second.lastFrame > 240;
    });
    std::erase_if(made_, [this](const auto& entry) {
      return entry.second.owner.Get() != entry.first || frame_ - entry.second.lastFrame > 240;
    });
  }
}

namespace {
constexpr int kLayerMeshes = 16;
}  // namespace

void SceneRenderer::KeyLayer() {
  // Only a single view that clears itself, whose opaque meshes were all drawn the same the
  // frame before: a moving part would refill the layer every frame for nothing, and a
  // settled run is batched the same way whether it goes to the layer or the window.
  layerFits_ = keepLayer_ && viewCount_ == 1 &&
               (views_[0].clear == engine::CameraClearFlags::SolidColor ||
                views_[0].clear == engine::CameraClearFlags::Skybox);
  if (!layerFits_) return;
  const View& view = views_[0];
  Hasher hash;
  hash.Add(view.x), hash.Add(view.y), hash.Add(view.width), hash.Add(view.height), hash.Add(view.clear);
  hash.Add(view.background), hash.Add(view.viewProj.m), hash.Add(view.eye), hash.Add(view.sky.Digest());
  hash.Add(lightCount_);
  hash.Mix(lightPos_, sizeof lightPos_);
  hash.Mix(lightColor_, sizeof lightColor_);
  int meshes = 0;
  for (std::size_t i = view.firstItem; i < view.firstItem + view.itemCount; ++i) {
    const Item& item = items_[i];
    if (item.mesh == nullptr || item.surface.color.a <= 0.0f || item.surface.transparent) continue;
    if (!item.settled) {
      layerFits_ = false;
      return;
    }
    hash.Add(item.mesh), hash.Add(item.print);
    ++meshes;
  }
  // Copying the layer's colour and depth back costs the rasteriser about as much as a sky
  // and a dozen meshes: a room of one mesh under its sky draws faster than it copies.
  layerFits_ = meshes >= kLayerMeshes;
  layerKey_ = hash.value;
}

void SceneRenderer::CollectView(const engine::World& world, const engine::Camera& camera, View& view,
                                CanvasPainter& painter) {
  const engine::Transform& cameraTransform = camera.transform();
  view.clear = camera.clearFlags();
  view.background = camera.backgroundColor();
  view.orthographic = camera.orthographic();
  view.eye = cameraTransform.position();
  const engine::Quaternion q = cameraTransform.rotation();
  view.right = q * Vector3::right();
  view.up = q * Vector3::up();
  view.forward = q * Vector3::forward();
  const float aspect = static_cast<float>(view.width) / static_cast<float>(view.height);
  const Mat4 projection =
      camera.orthographic()
          ? Mat4::Orthographic(camera.orthographicSize(), aspect, camera.nearClipPlane(),
                               camera.farClipPlane())
          : Mat4::Perspective(camera.fieldOfView(), aspect, camera.nearClipPlane(), camera.farClipPlane());
  view.viewProj = projection * Mat4::View(view.eye, q);
  view.pixelsPerUnit = 0.5f * static_cast<float>(view.height) * projection.at(1, 1);
  view.nearPlane = std::max(camera.nearClipPlane(), 1e-3f);
  view.firstItem = items_.size();
  view.sky.Clear();
  view.flat.Clear();
  view.texts.Clear();
  if (view.clear == engine::CameraClearFlags::Skybox) {
    UiShape sky;
    const auto w = static_cast<float>(view.width), h = static_cast<float>(view.height);
    sky.corners[0] = {0, 0, 0}, sky.corners[1] = {0, h, 0}, sky.corners[2] = {w, h, 0},
    sky.corners[3] = {w, 0, 0};
    sky.width = w, sky.height = h, sky.radius = 0, sky.soft = 0.5f;
    sky.top = Skin::SkyTop();
    sky.bottom = Skin::SkyHorizon();
    view.sky.AddBox(sky);
  }
  for (const auto& object : world.objects()) {
    if (!object->activeInHierarchy() || !InMask(*object, camera)) continue;
    for (const auto& component : object->components()) {
      const engine::Component* c = component.get();
      if (!c->isActiveAndEnabled()) continue;
      const engine::Transform& t = object->transform();
      if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(c)) {
        const auto* filter = object->GetComponent<engine::MeshFilter>();
        if (filter == nullptr) continue;
        AddItem(MeshAtSize(filter->sharedMesh(), t, view), *c, &t, SurfaceOf(mesh->sharedMaterial().get()),
                view);
      } else if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(c)) {
        AddItem(SkinnedMesh(*skinned), *c, &t, SurfaceOf(skinned->sharedMaterial().get()), view);
      } else if (const auto* rope = dynamic_cast<const engine::RopeMesh*>(c)) {
        // The rope's tube is built in world coordinates.
        AddItem(meshes_.Get(rope->mesh()), *c, nullptr, SurfaceOf(rope->sharedMaterial().get()), view);
      } else if (const auto* line = dynamic_cast<const engine::LineRenderer*>(c)) {
        AddItem(LineMesh(*line), *c, line->useWorldSpace() ? nullptr : &t,
                SurfaceOf(line->sharedMaterial().get()), view);
      } else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(c)) {
        AddSprite(*sprite, view, painter);
      } else if (const auto* text = dynamic_cast<const engine::TextMesh*>(c)) {
        AddText(*text, view, painter);
      } else if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(c)) {
        AddParticles(*particles, view);
      }
    }
  }
  view.itemCount = items_.size() - view.firstItem;
}

void SceneRenderer::AddItem(const GpuMesh* mesh, const engine::Component& owner,
                            const engine::Transform* placed, const Surface& surface, View& view) {
  if (mesh == nullptr) return;
  Item item{mesh, placed != nullptr ? ModelOf(*placed) : Mat4::Identity(), {}, surface, 0.0f};
  if (placed != nullptr) {
    NormalMatrix(*placed, item.normal);
  } else {
    IdentityNormal(item.normal);
  }
  const Vector3 centre{item.model.at(0, 3), item.model.at(1, 3), item.model.at(2, 3)};
  item.depth = Vector3::Dot(centre - view.eye, view.forward);
  Hasher hash;
  hash.Add(mesh->version()), hash.Add(item.model.m), hash.Mix(item.normal, sizeof item.normal);
  hash.Add(surface.color), hash.Add(surface.emission);
  item.print = hash.value;
  Print& last = prints_[&owner];
  item.settled = last.print == item.print && last.frame >= frame_ - 1;
  last.print = item.print;
  last.frame = frame_;
  items_.push_back(item);
}

const GpuMesh* SceneRenderer::MeshAtSize(const std::shared_ptr<engine::Mesh>& mesh,
                                         const engine::Transform& t, const View& view) {
  if (!mesh || mesh->recipe() == nullptr) return meshes_.Get(mesh);
  const Vector3 s = t.lossyScale();
  const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
  float pixelsPerUnit = view.pixelsPerUnit * scale;
  if (!view.orthographic) {
    // Measured at the mesh's nearest possible point, so no part of it is drawn coarser
    // than its size there asks for.
    const float nearest = Vector3::Dot(t.position() - view.eye, view.forward) - levels_.Reach(mesh) * scale;
    pixelsPerUnit /= std::max(nearest, view.nearPlane);
  }
  return levels_.Get(mesh, pixelsPerUnit, meshes_);
}

SceneRenderer::Made& SceneRenderer::MadeFor(const engine::Component& owner) {
  Made& made = made_[&owner];
  if (made.owner.Get() != &owner) {
    made.owner = engine::Ref<engine::Component>(const_cast<engine::Component*>(&owner));
    made.key = 0;
    if (!made.gpu) made.gpu = std::make_unique<GpuMesh>();
  }
  made.lastFrame = frame_;
  return made;
}

const GpuMesh* SceneRenderer::LineMesh(const engine::LineRenderer& line) {
  const int count = line.positionCount();
  if (count < 2) return nullptr;
  Made& made = MadeFor(line);
  const auto key = static_cast<std::uint64_t>(line.changeCount()) + 1;
  if (made.key == key) return made.gpu.get();
  made.key = key;
  // A tube of eight sides through the points, its width and colour blended along it.
  constexpr int kSides = 8;
  const auto& points = line.positions();
  vertices_.clear();
  indices_.clear();
  Vector3 side = Vector3::Cross(points[1] - points[0], Vector3::up());
  if (side.sqrMagnitude() < 1e-8f) side = Vector3::right();
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    const Vector3 along = (points[static_cast<std::size_t>(std::min(i + 1, count - 1))] -
                           points[static_cast<std::size_t>(std::max(i - 1, 0))])
                              .normalized();
    side = Vector3::ProjectOnPlane(side, along).normalized();
    if (side.sqrMagnitude() < 0.5f) side = Vector3::Cross(along, Vector3::forward()).normalized();
    const Vector3 other = Vector3::Cross(along, side);
    const float radius =
        0.5f * line.widthMultiplier() * (line.startWidth() + (line.endWidth() - line.startWidth()) * t);
    const Color c = Color::Lerp(line.startColor(), line.endColor(), t);
    for (int s = 0; s < kSides; ++s) {
      const float a = static_cast<float>(s) * 6.2831853f / kSides;
      const Vector3 n = side * std::cos(a) + other * std::sin(a);
      const Vector3 p = points[static_cast<std::size_t>(i)] + n * radius;
      vertices_.push_back({p.x, p.y, p.z, n.x, n.y, n.z, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}});
    }
  }
  for (int i = 0; i + 1 < count; ++i) {
    for (int s = 0; s < kSides; ++s) {
      const auto a = static_cast<std::uint32_t>(i * kSides + s),
                 b = static_cast<std::uint32_t>(i * kSides + (s + 1) % kSides);
      const auto c = a + kSides, d = b + kSides;
      indices_.insert(indices_.end(), {a, c, b, b, c, d});
    }
  }
  made.gpu->Upload(vertices_, indices_);
  return made.gpu.get();
}

const GpuMesh* SceneRenderer::SkinnedMesh(const engine::SkinnedMeshRenderer& skinned) {
  const auto& mesh = skinned.sharedMesh();
  if (!mesh || mesh->vertexCount() == 0) return nullptr;
  const int shapes = mesh->blendShapeCount();
  bool any = false;
  for (int i = 0; i < shapes; ++i) any = any || skinned.GetBlendShapeWeight(i) != 0.0f;
  if (!any) return meshes_.Get(mesh);
  Made& made = MadeFor(skinned);
  const std::uint64_t key = (static_cast<std::uint64_t>(skinned.changeCount()) << 32) ^
                            static_cast<std::uint64_t>(mesh->changeCount()) ^
                            reinterpret_cast<std::uintptr_t>(mesh.get());
  if (made.key == key) return made.gpu.get();
  made.key = key;
  // The engine's meshes name their blend shapes but carry no offsets, so each shape is
  // drawn as a puff of the surface where its name points: "_L"/"Left" the left half,
  // "_R"/"Right" the right half, anything else the upper half; 100 pushes out by 15 %
  // of the mesh's size.
  BuildMeshVertices(*mesh, vertices_, indices_);
  const Vector3 low = mesh->boundsMin(), high = mesh->boundsMax();
  const Vector3 centre = (low + high) * 0.5f, extent = (high - low) * 0.5f;
  const float size = std::max({extent.x, extent.y, extent.z, 1e-4f});
  for (int i = 0; i < shapes; ++i) {
    const float weight = skinned.GetBlendShapeWeight(i) / 100.0f;
    if (weight == 0.0f) continue;
    const std::string name = mesh->GetBlendShapeName(i);
    const bool left = Contains(name, "_L") || Contains(name, "Left");
    const bool right = Contains(name, "_R") || Contains(name, "Right");
    for (MeshVertex& v : vertices_) {
      const float rx = (v.x - centre.x) / std::max(extent.x, 1e-4f),
                  ry = (v.y - centre.y) / std::max(extent.y, 1e-4f);
      const float reach = left    ? std::clamp(-rx, 0.0f, 1.0f)
                          : right ? std::clamp(rx, 0.0f, 1.0f)
                                  : std::clamp(ry, 0.0f, 1.0f);
      const float push = weight * 0.3f * size * reach * reach;
      v.x += v.nx * push, v.y += v.ny * push, v.z += v.nz * push;
    }
  }
  made.gpu->Upload(vertices_, indices_);
  return made.gpu.get();
}

void SceneRenderer::AddSprite(const engine::SpriteRenderer& sprite, View& view, CanvasPainter& painter) {
  // A unit square in the object's plane, a rounded tile (or an icon badge) in its colour.
  const engine::Transform& t = sprite.transform();
  const Mat4 model = ModelOf(t);
  UiShape shape;
  const Vector3 local[4] = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  for (int i = 0; i < 4; ++i) shape.corners[i] = model.TransformPoint(local[i]);
  const Color color = sprite.color();
  if (const auto picture = SpritePictures::For(sprite.sprite());
      picture && picture->shape == SpritePictures::Shape::None) {
    // An emoji picture stands on the square; tinted shapes keep the tile below.
    FontAtlas& atlas = painter.atlas();
    FontSet& fonts = atlas.fonts();
    const FontAtlas::Glyph& glyph = atlas.GetPicture(
        sprite.sprite(), 64, [&](int px) { return SpritePictures::Draw(*picture, px, fonts); });
    if (glyph.width > 0) {
      const float size = static_cast<float>(atlas.size());
      const engine::Rect uv{static_cast<float>(glyph.x) / size, static_cast<float>(glyph.y) / size,
                            static_cast<float>(glyph.width) / size, static_cast<float>(glyph.height) / size};
      view.flat.AddGlyph(shape.corners, uv, {1, 1, 1, color.a}, Color::clear(), 0.0f, true);
    }
    return;
  }
  const Skin::Icon icon = Skin::IconForSprite(sprite.sprite());
  shape.width = shape.height = 100.0f;
  shape.radius = icon.symbol != 0 ? 50.0f : 18.0f;
  shape.soft = 1.5f;
  const Color face = color == Color::white() && icon.symbol != 0 ? icon.badge : color;
  shape.top = face;
  shape.bottom = Skin::Darker(face, 0.85f);
  view.flat.AddBox(shape);
  (void)painter;
}

void SceneRenderer::AddText(const engine::TextMesh& text, View& view, CanvasPainter& painter) {
  if (text.text().empty() || text.color().a <= 0.0f) return;
  const engine::Transform& t = text.transform();
  // Text in the scene is printed on one side, like ink on a card: its face looks along its
  // -z; seen from behind (a chip turned face down) it is not there.
  const Vector3 face = t.rotation() * Vector3{0.0f, 0.0f, -1.0f};
  if (!view.orthographic && Vector3::Dot(face, view.eye - t.position()) <= 0.0f) return;
  if (view.orthographic && Vector3::Dot(face, view.forward) >= 0.0f) return;
  FontAtlas& atlas = painter.atlas();
  FontSet& fonts = atlas.fonts();
  const float em = static_cast<float>(text.fontSize()) * text.characterSize();
  const Mat4 model = ModelOf(t);
  // Rasterised at about the size it shows on screen.
  const float distance = std::max(0.1f, Vector3::Dot(t.position() - view.eye, view.forward));
  const float onScreen =
      em * std::abs(t.lossyScale().y) * static_cast<float>(view.height) / (distance * 1.2f);
  const int raster = std::clamp(static_cast<int>(std::lround(onScreen / 4.0f)) * 4, 8, 96);
  const engine::TextLayout& layout = TextLayoutFor(text, em);
  const float k = em / static_cast<float>(raster);
  const float atlasSize = static_cast<float>(atlas.size());
  // A text sorted above the scene (sorting order above 0) is drawn over everything, like a
  // label on the screen; the others sit in the scene and hide behind what stands before them.
  const bool overlay = text.sortingOrder() > 0;
  // A dark rim around light letters, as on the canvases: the text reads over the table,
  // the stacks and the board alike.
  const Color outline = Skin::TextOutline(text.color());
  const float grow = outline.a > 0.0f ? std::clamp(static_cast<float>(raster) * 0.09f, 1.0f, 3.0f) : 0.0f;
  DrawnText* drawn = nullptr;
  bool inked = false;
  if (record_ != nullptr) {
    drawn = &record_->emplace_back();
    drawn->path = PathOf(t);
    drawn->text = text.text();
    drawn->inScene = true;
  }
  for (const auto& g : layout.glyphs()) {
    if (g.codePoint == U' ') continue;
    const FontAtlas::Glyph& glyph = atlas.Get(g.codePoint, raster, false);
    if (glyph.width == 0) continue;
    const auto& line = layout.lines()[static_cast<std::size_t>(g.line)];
    const float baseline =
        line.top - (line.height - (fonts.ascentEm() + fonts.descentEm()) * em) * 0.5f - fonts.ascentEm() * em;
    // The quad reaches past the ink by the outline's width; the atlas keeps that much space.
    const float e = grow * k;
    const float x0 = g.x + static_cast<float>(glyph.left) * k - e,
                y1 = baseline + static_cast<float>(glyph.top) * k + e;
    const float w = static_cast<float>(glyph.width) * k + 2 * e,
                h = static_cast<float>(glyph.height) * k + 2 * e;
    const Vector3 quad[4] = {model.TransformPoint({x0, y1 - h, 0}), model.TransformPoint({x0, y1, 0}),
                             model.TransformPoint({x0 + w, y1, 0}),
                             model.TransformPoint({x0 + w, y1 - h, 0})};
    const engine::Rect uv{(static_cast<float>(glyph.x) - grow) / atlasSize,
                          (static_cast<float>(glyph.y) - grow) / atlasSize,
                          (static_cast<float>(glyph.width) + 2 * grow) / atlasSize,
                          (static_cast<float>(glyph.height) + 2 * grow) / atlasSize};
    (overlay ? view.texts : view.flat).AddGlyph(quad, uv, text.color(), outline, grow);
    if (drawn != nullptr) {
      float xs[4], ys[4];
      for (int i = 0; i < 4; ++i) {
        const engine::Vector3 c = view.viewProj.TransformPoint(quad[i]);
        const Mat4& m = view.viewProj;
        const float cw =
            m.at(3, 0) * quad[i].x + m.at(3, 1) * quad[i].y + m.at(3, 2) * quad[i].z + m.at(3, 3);
        const engine::Vector3 ndc = cw != 0.0f ? c * (1.0f / cw) : c;
        xs[i] = static_cast<float>(view.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(view.width);
        ys[i] = static_cast<float>(view.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(view.height);
      }
      GrowInk(drawn->ink, inked, xs, ys);
    }
  }
  if (drawn != nullptr) drawn->box = drawn->ink;
}

const engine::TextLayout& SceneRenderer::TextLayoutFor(const engine::TextMesh& text, float em) {
  TextLayoutCache& cache = texts_[&text];
  cache.lastFrame = frame_;
  if (cache.owner.Get() != &text || cache.changeCount != text.changeCount()) {
    cache.owner = engine::Ref<engine::Component>(const_cast<engine::TextMesh*>(&text));
    cache.changeCount = text.changeCount();
    const std::vector<engine::TextRun> runs{{text.text(), em, text.color(), false}};
    cache.layout = engine::TextLayout::Build(runs, {0, 0, 0, 0}, text.alignment(), false);
  }
  return cache.layout;
}

void SceneRenderer::AddParticles(const engine::ParticleSystem& particles, View& view) {
  const int count = particles.particleCount();
  if (count == 0) return;
  // The engine counts particles without placing them; they are drawn as soft dots that
  // rise and spread from the system's position over their lifetime.
  const Vector3 origin = particles.transform().position();
  const float life = std::max(particles.startLifetime(), 0.05f);
  const Color color = particles.startColor();
  const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&particles) >> 4);
  for (int i = 0; i < count; ++i) {
    const auto id = seed + static_cast<std::uint32_t>(i) * 7919u;
    const float age =
        std::fmod(particles.time() + life * static_cast<float>(i) / static_cast<float>(count), life) / life;
    const float theta = Hash01(id) * 6.2831853f, phi = Hash01(id + 1) * 3.14159265f;
    const Vector3 dir{std::sin(phi) * std::cos(theta), std::abs(std::cos(phi)) + 0.3f,
                      std::sin(phi) * std::sin(theta)};
    const Vector3 centre = origin + dir * (age * 1.5f * particles.startSize());
    const float size = particles.startSize() * 0.25f * (1.0f - 0.5f * age);
    UiShape dot;
    const Vector3 r = view.right * size, u = view.up * size;
    dot.corners[0] = centre - r - u, dot.corners[1] = centre - r + u, dot.corners[2] = centre + r + u,
    dot.corners[3] = centre + r - u;
    dot.width = dot.height = 64.0f;
    dot.radius = 32.0f;
    dot.soft = 10.0f;
    dot.top = dot.bottom = {color.r, color.g, color.b, color.a * (1.0f - age)};
    view.flat.AddBox(dot);
  }
}

void SceneRenderer::DrawItems(const View& view, bool transparent) {
  order_.clear();
  for (std::size_t i = view.firstItem; i < view.firstItem + view.itemCount; ++i) {
    const Item& item = items_[i];
    if (item.mesh != nullptr && item.surface.color.a > 0.0f && item.surface.transparent == transparent)
      order_.push_back(i);
  }
  if (order_.empty()) return;
  if (transparent) {
    StableSortInPlace(order_.begin(), order_.end(),
                      [this](std::size_t a, std::size_t b) { return items_[a].depth > items_[b].depth; });
  } else {
    // Opaque meshes go last to first under a strict depth test: where two are equally
    // near, the one later in the scene wins, as it would drawn first to last under
    // less-or-equal, so the picture is the same. The scene builds the floor and the table
    // first and what stands on them after, so this order draws mostly near to far, and
    // the rasteriser shades far surfaces only where nothing nearer hides them.
    std::reverse(order_.begin(), order_.end());
  }
  const LitProgram& lit = programs_[static_cast<std::size_t>(std::clamp(lightCount_, 1, kMaxLights) - 1)];
  lit_ = &lit;
  lit.program.Use();
  glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, view.viewProj.data());
  glUniform3f(lit.camera, view.eye.x, view.eye.y, view.eye.z);
  glUniform3f(lit.sky, 0.58f, 0.64f, 0.78f);
  glUniform3f(lit.ground, 0.36f, 0.32f, 0.30f);
  glUniform4fv(lit.lightPos, kMaxLights, lightPos_);
  glUniform4fv(lit.lightColor, kMaxLights, lightColor_);
  if (transparent) {
    for (const std::size_t i : order_) DrawItem(items_[i]);
    glBindVertexArray(0);
    return;
  }
  // Settled opaque meshes next to each other in the order, lit alike (the same emission),
  // are drawn as one batch; the order of their triangles stays the order of the items.
  run_.clear();
  for (const std::size_t i : order_) {
    const Item& item = items_[i];
    if (!item.settled || (!run_.empty() && !(items_[run_.front()].surface.emission == item.surface.emission)))
      DrawRun();
    if (item.settled) {
      run_.push_back(i);
    } else {
      DrawItem(item);
    }
  }
  DrawRun();
  glBindVertexArray(0);
}

void SceneRenderer::DrawItem(const Item& item) const {
  glUniformMatrix4fv(lit_->model, 1, GL_FALSE, item.model.data());
  glUniformMatrix3fv(lit_->normal, 1, GL_FALSE, item.normal);
  const Color c = item.surface.color, e = item.surface.emission;
  glUniform4f(lit_->color, c.r, c.g, c.b, c.a);
  glUniform3f(lit_->emission, e.r, e.g, e.b);
  item.mesh->Draw();
}

void SceneRenderer::DrawRun() {
  if (run_.size() == 1) DrawItem(items_[run_.front()]);
  if (run_.size() <= 1) {
    run_.clear();
    return;
  }
  Hasher hash;
  for (const std::size_t i : run_) hash.Add(items_[i].print);
  parts_.clear();
  const GpuMesh* batch = nullptr;
  if (!batches_.Has(hash.value)) {
    for (const std::size_t i : run_) {
      const Item& item = items_[i];
      parts_.push_back({item.mesh, item.model, item.normal, item.surface.color});
    }
  }
  batch = &batches_.For(hash.value, parts_, frame_);
  static const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  glUniformMatrix4fv(lit_->model, 1, GL_FALSE, Mat4::Identity().data());
  glUniformMatrix3fv(lit_->normal, 1, GL_FALSE, kIdentity);
  glUniform4f(lit_->color, 1.0f, 1.0f, 1.0f, 1.0f);
  const Color e = items_[run_.front()].surface.emission;
  glUniform3f(lit_->emission, e.r, e.g, e.b);
  batch->Draw();
  run_.clear();
}

void SceneRenderer::DrawBackdrop(FlatRenderer& flat, int windowWidth, int windowHeight) {
  constexpr float kShade = 0.8f;
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glViewport(0, 0, windowWidth, windowHeight);
  const bool sky = viewCount_ > 0 && views_[0].clear == engine::CameraClearFlags::Skybox;
  const Color solid = viewCount_ > 0 && views_[0].clear == engine::CameraClearFlags::SolidColor
                          ? views_[0].background
                          : Skin::SkyHorizon();
  const Color c = Skin::Darker(solid, kShade);
  glClearColor(c.r, c.g, c.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!sky) return;
  UiDrawList backdrop;
  UiShape shape;
  const auto w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
  shape.corners[0] = {0, 0, 0}, shape.corners[1] = {0, h, 0}, shape.corners[2] = {w, h, 0},
  shape.corners[3] = {w, 0, 0};
  shape.width = w, shape.height = h, shape.radius = 0, shape.soft = 0.5f;
  shape.top = Skin::Darker(Skin::SkyTop(), kShade);
  shape.bottom = c;
  backdrop.AddBox(shape);
  flat.Draw(backdrop, Mat4::Pixels(w, h), true);
}

std::uint64_t SceneRenderer::PassKey(const FramePlacement& placement) const {
  Hasher hash;
  hash.Add(layerKey_), hash.Add(placement.x), hash.Add(placement.y), hash.Add(placement.width),
      hash.Add(placement.height), hash.Add(placement.windowWidth), hash.Add(placement.windowHeight);
  return hash.value;
}

void SceneRenderer::DrawOpaquePass(FlatRenderer& flat, const FramePlacement& placement, const View& view,
                                   bool layered) {
  lastPass_ = OpaquePass::Drawn;
  const std::uint64_t key = PassKey(placement);
  const OpaqueLayer::Box box{placement.x + view.x, placement.y + view.y, view.width, view.height};
  const bool reuse = layered && layer_.Holds(key);
  if (reuse) {
    layer_.Restore();
    lastPass_ = OpaquePass::Reused;
  }
  glViewport(box.x, box.y, view.width, view.height);
  if (!reuse && !view.sky.vertices().empty()) {
    glDisable(GL_DEPTH_TEST);
    flat.Draw(view.sky, Mat4::Pixels(static_cast<float>(view.width), static_cast<float>(view.height)), true);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  if (!reuse) DrawItems(view, false);
  if (layered && !reuse && layer_.Keep(placement.windowWidth, placement.windowHeight, box, key)) {
    lastPass_ = OpaquePass::Kept;
  }
  if (!layered) layer_.Forget();
}

void SceneRenderer::Draw(FlatRenderer& flat, const FramePlacement& placement) {
  const int ox = placement.x, oy = placement.y;
  // Only the game's own screen is cleared: the sides keep their backdrop.
  glEnable(GL_SCISSOR_TEST);
  glScissor(ox, oy, placement.width, placement.height);
  glDepthMask(GL_TRUE);
  if (viewCount_ == 0 || views_[0].clear == engine::CameraClearFlags::Depth ||
      views_[0].clear == engine::CameraClearFlags::Nothing) {
    const Color c = Skin::SkyHorizon();
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  for (std::size_t v = 0; v < viewCount_; ++v) {
    const View& view = views_[v];
    const bool layered = v == 0 && layerFits_;
    glViewport(ox + view.x, oy + view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(ox + view.x, oy + view.y, view.width, view.height);
    if (layered && layer_.Holds(PassKey(placement))) {
      // The layer's copy overwrites the view's colour and depth whole.
    } else if (view.clear == engine::CameraClearFlags::SolidColor) {
      glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear != engine::CameraClearFlags::Nothing &&
               (view.itemCount > 0 || !view.flat.vertices().empty() || !view.texts.vertices().empty())) {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    DrawOpaquePass(flat, placement, view, layered);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    flat.Draw(view.flat, view.viewProj);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawItems(view, true);
    glDisable(GL_DEPTH_TEST);
    flat.Draw(view.texts, view.viewProj);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }
  glViewport(ox, oy, placement.width, placement.height);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace app
