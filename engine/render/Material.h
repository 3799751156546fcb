#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/MaterialGlobalIlluminationFlags.h"

namespace engine {

// How a surface is drawn: a shader name with named colour, float and texture properties
// and shader keywords. Shared by every renderer that uses it (see Renderer::material()
// for a renderer's own copy). The desktop front end draws it; `changeCount()` tells it
// (and tests) that something changed. Reading a property that was never set gives
// clear colour, 0, an empty texture id, offset (0, 0) and scale (1, 1).
class Material {
 public:
  // The main colour and texture properties most shaders use.
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kMainTex = "_MainTex";

  explicit Material(std::string name = "Material", std::string shader = "Standard");
  static std::shared_ptr<Material> Create(std::string name = "Material", std::string shader = "Standard");
  // A copy holds the same properties under the same name, with its own change count.
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);

  Color color() const { return GetColor(kColor); }
  void SetColor(Color color) { SetColor(kColor, color); }
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color color);
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
  void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
  // Whether the material holds a colour, float or texture property of that name.
  bool HasProperty(std::string_view property) const;

  // Textures are ids the front end resolves (an empty id is no texture).
  std::string GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::string textureId);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 offset);
  Vector2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vector2 scale);
  std::string mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(std::string textureId) { SetTexture(kMainTex, std::move(textureId)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTex, offset); }
  Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
  void SetMainTextureScale(Vector2 scale) { SetTextureScale(kMainTex, scale); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::set<std::string, std::less<>>& shaderKeywords() const { return keywords_; }

  MaterialGlobalIlluminationFlags globalIlluminationFlags() const { return giFlags_; }
  void SetGlobalIlluminationFlags(MaterialGlobalIlluminationFlags flags);

  // Bumped by every change that alters what the material holds.
  int changeCount() const { return changeCount_; }

 private:
  struct TextureSlot {
    std::string id;
    Vector2 offset;
    Vector2 scale = Vector2::one();
  };
  TextureSlot& Slot(std::string_view property);
  const TextureSlot* FindSlot(std::string_view property) const;

  std::string name_;
  std::string shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
  std::set<std::string, std::less<>> keywords_;
  MaterialGlobalIlluminationFlags giFlags_ = MaterialGlobalIlluminationFlags::EmissiveIsBlack;
  int changeCount_ = 0;
};

}  // namespace engine
