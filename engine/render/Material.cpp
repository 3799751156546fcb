/*
 * Stores a material's properties in maps by name, one each for colours, floats and textures, and
 * counts the changes. Getters look up without inserting, so reading an unset property does not
 * make HasProperty true. Setters compare with the stored value first and leave the count alone
 * when it is equal. A texture's id, offset and scale share one slot, which is created by the first
 * setter that needs it.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {
  // The main colour exists from the start; without this entry color() would return clear instead
  // of white.
  colors_.emplace(std::string(kColor), Color::white());
}

std::shared_ptr<Material> Material::Create(std::string name, std::string shader) {
  return std::make_shared<Material>(std::move(name), std::move(shader));
}

// Written out by hand so that changeCount_ is left out and starts at 0 in the copy. A new data
// member has to be added to this list, or copies silently get its default.
Material::Material(const Material& other)
    : name_(other.name_),
      shader_(other.shader_),
      colors_(other.colors_),
      floats_(other.floats_),
      textures_(other.textures_),
      keywords_(other.keywords_),
      giFlags_(other.giFlags_) {}

void Material::SetName(std::string name) {
  if (name == name_) return;
  name_ = std::move(name);
  ++changeCount_;
}

void Material::SetShader(std::string shader) {
  if (shader == shader_) return;
  shader_ = std::move(shader);
  ++changeCount_;
}

Color Material::GetColor(std::string_view property) const {
  const auto it = colors_.find(property);
  return it == colors_.end() ? Color::clear() : it->second;
}

void Material::SetColor(std::string_view property, Color color) {
  // The maps use std::less<>, so a string_view is looked up without building a string; one is
  // built just for an insertion.
  const auto it = colors_.find(property);
  if (it != colors_.end()) {
    if (it->second == color) return;
    it->second = color;
  } else {
    // The first set of a property counts as a change even when the value equals what the getter
    // returned for it while unset.
    colors_.emplace(std::string(property), color);
  }
  ++changeCount_;
}

float Material::GetFloat(std::string_view property) const {
  const auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  const auto it = floats_.find(property);
  if (it != floats_.end()) {
    if (it->second == value) return;
    it->second = value;
  } else {
    floats_.emplace(std::string(property), value);
  }
  ++changeCount_;
}

bool Material::HasProperty(std::string_view property) const {
  // A name may be in more than one map at once, since setting a colour does not check the floats
  // or textures.
  return colors_.contains(property) || floats_.contains(property) || textures_.contains(property);
}

// Creates a missing slot with no texture id and scale (1, 1). It does not bump the count, so
// callers do that themselves. The reference stays valid when other slots are added, as std::map
// does not move its elements.
Material::TextureSlot& Material::Slot(std::string_view property) {
  auto it = textures_.find(property);
  if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
  return it->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view property) const {
  const auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : &it->second;
}

std::string Material::GetTexture(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->id : std::string();
}

void Material::SetTexture(std::string_view property, std::string textureId) {
  // Looked up with FindSlot, not Slot, so that a missing slot can be told from one with an equal
  // value. Setting an empty id on an unset property therefore creates the slot and counts as a
  // change.
  const TextureSlot* existing = FindSlot(property);
  if (existing && existing->id == textureId) return;
  Slot(property).id = std::move(textureId);
  ++changeCount_;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->offset : Vector2::zero();
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
  const TextureSlot* existing = FindSlot(property);
  if (existing && existing->offset == offset) return;
  // May create the slot before any texture is set; HasProperty is then true while GetTexture still
  // returns an empty id.
  Slot(property).offset = offset;
  ++changeCount_;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  // An unset scale reads as one, matching the default of a new slot, so the getter's answer does
  // not shift when the slot is created.
  return slot ? slot->scale : Vector2::one();
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
  const TextureSlot* existing = FindSlot(property);
  if (existing && existing->scale == scale) return;
  Slot(property).scale = scale;
  ++changeCount_;
}

void Material::EnableKeyword(std::string_view keyword) {
  // An empty keyword is ignored without logging, and enabling one twice counts once.
  if (keyword.empty() || keywords_.contains(keyword)) return;
  keywords_.emplace(keyword);
  ++changeCount_;
}

void Material::DisableKeyword(std::string_view keyword) {
  const auto it = keywords_.find(keyword);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  ++changeCount_;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }

void Material::SetGlobalIlluminationFlags(MaterialGlobalIlluminationFlags flags) {
  if (flags == giFlags_) return;
  giFlags_ = flags;
  ++changeCount_;
}

}  // namespace engine
