#include "app/render/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {
namespace {

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Store(std::uint8_t out[4], engine::Color c) {
  out[0] = Byte(c.r);
  out[1] = Byte(c.g);
  out[2] = Byte(c.b);
  out[3] = Byte(c.a);
}

}  // namespace

void UiDrawList::Clear() {
  vertices_.clear();
  commands_.clear();
  clipped_ = false;
  clip_ = {};
}

void UiDrawList::SetClip(bool clipped, engine::Rect clip) {
  clipped_ = clipped;
  clip_ = clip;
}

UiDrawList::Command& UiDrawList::Current(std::uint8_t kind) {
  const int end = static_cast<int>(vertices_.size());
  if (commands_.empty()) {
    commands_.push_back({end, 0, kind, clipped_, clip_});
  } else {
    const Command& last = commands_.back();
    const bool same = last.kind == kind && last.clipped == clipped_ &&
                      (!clipped_ || (last.clip.x == clip_.x && last.clip.y == clip_.y &&
                                     last.clip.width == clip_.width && last.clip.height == clip_.height));
    if (!same) commands_.push_back({end, 0, kind, clipped_, clip_});
  }
  return commands_.back();
}

void UiDrawList::Push(const UiVertex corners[4]) {
  Command& command = Current(corners[0].kind);
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  for (const int i : kOrder) vertices_.push_back(corners[i]);
  command.count += 6;
}

void UiDrawList::AddBox(const UiShape& s) {
  UiVertex v[4];
  const float hw = s.width * 0.5f, hh = s.height * 0.5f;
  const float place[4][2] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
  for (int i = 0; i < 4; ++i) {
    UiVertex& out = v[i];
    out = {};
    out.x = s.corners[i].x;
    out.y = s.corners[i].y;
    out.z = s.corners[i].z;
    out.px = place[i][0];
    out.py = place[i][1];
    out.halfW = hw;
    out.halfH = hh;
    out.radius = s.radius;
    out.soft = s.soft;
    std::copy(std::begin(s.fill), std::end(s.fill), out.fill);
    Store(out.color, s.top);
    Store(out.color2, s.bottom);
    out.kind = UiVertex::Box;
    if (s.fill[0] >= 3.0f) out.kind = UiVertex::Radial;
    if (s.IsPlain()) {
      // The gradient rides on the vertex colours.
      Store(out.color, i == 1 || i == 2 ? s.top : s.bottom);
      out.kind = UiVertex::Plain;
    }
  }
  Push(v);
}

void UiDrawList::AddGlyph(const engine::Vector3 corners[4], engine::Rect uv, engine::Color color,
                          engine::Color outline, float outlineTexels, bool colourGlyph) {
  UiVertex v[4];
  const float uvs[4][2] = {
      {uv.xMin(), uv.yMax()}, {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}};
  for (int i = 0; i < 4; ++i) {
    UiVertex& out = v[i];
    out = {};
    out.x = corners[i].x;
    out.y = corners[i].y;
    out.z = corners[i].z;
    out.u = uvs[i][0];
    out.v = uvs[i][1];
    out.soft = outlineTexels;
    out.radius = colourGlyph ? 1.0f : 0.0f;
    Store(out.color, color);
    Store(out.color2, outline);
    out.kind = UiVertex::Glyph;
  }
  Push(v);
}

std::uint64_t UiDrawList::Digest() const {
  // FNV-1a over the vertex bytes and the clip cuts.
  std::uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  if (!vertices_.empty()) mix(vertices_.data(), vertices_.size() * sizeof(UiVertex));
  for (const Command& c : commands_) {
    mix(&c.first, sizeof c.first);
    mix(&c.kind, sizeof c.kind);
    mix(&c.clip, sizeof c.clip);
  }
  return hash;
}

}  // namespace app
