#include "progression/hand/HandCustomizationSkinSelector.h"

#include "engine/scene/CloneMap.h"
#include "progression/CharacterSelectionMgr.h"
#include "progression/hand/HandCustomizationModel.h"
#include "progression/rules/HandDecoration.h"
#include "shell/saved/Stores.h"

namespace progression {

void HandCustomizationSkinSelector::Init() {
  if (handsMaterials) handsMaterialsV2 = std::make_shared<engine::Material>(*handsMaterials);
  const bool female = CharacterSelectionMgr::GetGenderId() == 1;
  skinMaterials = female && !skinMaterialsFemale.empty() ? skinMaterialsFemale : skinMaterialsMale;
  _selectedSkinId = shell::Prefs().GetInt(SelectedSkinIdPref, 0);
  if (HandCustomizationModel) {
    HandCustomizationModel->SetMaterial(handsMaterialsV2);
    HandCustomizationModel->SetColorAvatarsV2(GetSelectedHandsColor());
  }
}

int HandCustomizationSkinSelector::UnlockedSkins() { return shell::Prefs().GetInt(SkinsUnlockedPref, 1); }

void HandCustomizationSkinSelector::Add() {
  const int id = UnlockedSkins();
  if (id >= static_cast<int>(skinColors.size())) return;
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetInt(SkinsUnlockedPref, id + 1).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

engine::Color HandCustomizationSkinSelector::ColorAt(int index) const {
  // A saved choice beyond the colours (an older build's) wears the first.
  if (index < 0 || index >= static_cast<int>(skinColors.size()))
    return skinColors.empty() ? engine::Color::white() : skinColors.front();
  return skinColors[static_cast<std::size_t>(index)];
}

std::shared_ptr<engine::Material> HandCustomizationSkinSelector::GetSelectedHandsMaterial() const {
  return skinMaterials.empty() ? nullptr : skinMaterials.front();
}

engine::Color HandCustomizationSkinSelector::GetSelectedHandsColor() const {
  return ColorAt(_selectedSkinId);
}

std::shared_ptr<engine::Material> HandCustomizationSkinSelector::GetHandMaterialOnLevel(int /*level*/) {
  if (!handsMaterialsV2 && handsMaterials)
    handsMaterialsV2 = std::make_shared<engine::Material>(*handsMaterials);
  return handsMaterialsV2;
}

engine::Color HandCustomizationSkinSelector::GetHandsColorOnLevel(int level) const {
  return ColorAt(HandDecoration::SkinIndexOnLevel(level));
}

void HandCustomizationSkinSelector::RemapReferences(const engine::CloneMap& map) {
  map.Remap(HandCustomizationModel);
}

}  // namespace progression
