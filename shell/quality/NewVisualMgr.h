#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string_view>

namespace engine {
class CloneMap;
class GameObject;
class Material;
class Renderer;
}  // namespace engine

namespace shell {

// Switches the piece materials and lights between the old and the new
// visual style, and the table to its grey variant.
class NewVisualMgr : public engine::Component {
 public:
  static constexpr std::string_view Metallic = "_Metallic";
  static constexpr std::string_view EmissionKeyword = "_EMISSION";

  std::shared_ptr<engine::Material> playerMat1;
  std::shared_ptr<engine::Material> playerMat2;
  std::shared_ptr<engine::Material> aiMat1;
  std::shared_ptr<engine::Material> aiMat2;
  engine::Ref<engine::GameObject> oldLight;
  engine::Ref<engine::GameObject> newLight;
  engine::Ref<engine::Renderer> mainTable;
  std::shared_ptr<engine::Material> mainTableGrayMat;
  engine::Ref<engine::Renderer> borderTable;
  std::shared_ptr<engine::Material> borderTableGrayMat;
  engine::Ref<engine::Renderer> backGroundTable;
  std::shared_ptr<engine::Material> backGroundTableGrayMat;

  void Init(bool newVisual, bool isGrayVisual);
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace shell
