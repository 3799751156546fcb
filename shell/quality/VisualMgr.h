#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class CloneMap;
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

namespace shell {

struct MeshData {
  engine::Ref<engine::MeshRenderer> Mesh;
  std::shared_ptr<engine::Material> NewMaterial;  // its material in the new style
};

// The two table set-ups and the renderers that change material in the new style.
class VisualMgr : public engine::Component {
 public:
  static inline engine::Ref<VisualMgr> Agent;

  bool NewVisual = false;
  std::vector<MeshData> MeshDatas;
  engine::Ref<engine::GameObject> OldGamePlace;
  engine::Ref<engine::GameObject> NewGamePlace;

  // Registers the single instance; a second one removes itself.
  void Init();
  void SetNewVisual();

  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace shell
