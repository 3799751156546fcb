#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace progression {

class HandCustomizationModel;

// The hand's skins: the colours in unlock order, the saved choice and the hand
// materials the seats are dressed in. The column of skin buttons that chooses
// between them is not on the screen yet; until then the saved choice stands.
class HandCustomizationSkinSelector : public engine::Component {
 public:
  static constexpr const char* SelectedSkinIdPref = "SelectedSkinIdPref";
  static constexpr const char* SkinsUnlockedPref = "SkinsUnlockedPref";

  engine::Ref<progression::HandCustomizationModel> HandCustomizationModel;
  // At least two: opponents wear the second on some levels.
  std::vector<engine::Color> skinColors;
  std::vector<std::shared_ptr<engine::Material>> skinMaterials;
  std::vector<std::shared_ptr<engine::Material>> skinMaterialsMale;
  std::vector<std::shared_ptr<engine::Material>> skinMaterialsFemale;
  std::shared_ptr<engine::Material> handsMaterials;
  std::shared_ptr<engine::Material> handsMaterialsV2;

  // The working copy of the hands material, the gender's material set, the saved
  // choice, and the screen's hand in it.
  void Init();
  // Unlocks the next skin, never past the last colour.
  void Add();
  int SelectedSkinId() const { return _selectedSkinId; }
  static int UnlockedSkins();

  std::shared_ptr<engine::Material> GetSelectedHandsMaterial() const;
  engine::Color GetSelectedHandsColor() const;
  std::shared_ptr<engine::Material> GetHandMaterialOnLevel(int level);
  engine::Color GetHandsColorOnLevel(int level) const;

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Color ColorAt(int index) const;
  int _selectedSkinId = 0;
};

}  // namespace progression
