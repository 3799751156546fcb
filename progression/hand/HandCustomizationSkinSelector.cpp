/*
 * Keeps the unlocked-skin count and the chosen skin in the saved preferences, and rebuilds the
 * button column and the hand's colour from them. Init must run first, since it fills the button
 * list and loads the choice; after that, clicks arrive through Select and unlocks through Add or
 * AddAll. Colour lookups go through ColorAt, which brings the index into the colour table.
 */
#include "progression/hand/HandCustomizationSkinSelector.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progression/CharacterSelectionMgr.h"
#include "progression/hand/HandCustomizationModel.h"
#include "progression/hand/HandCustomizationSkinSelectButton.h"
#include "progression/rules/HandDecoration.h"
#include "progression/rules/HandSkinRules.h"
#include "shell/pools/PartsPool.h"
#include "shell/saved/Stores.h"

namespace progression {
namespace {

void SaveInt(const char* key, int value) {
  // Saved values: the store takes every write and reports a failed save to the player itself.
  shell::Prefs().SetInt(key, value).IgnoreError();
  shell::Prefs().Save().IgnoreError();
}

}  // namespace

void HandCustomizationSkinSelector::Init() {
  // A separate copy is handed to the model, not handsMaterials itself. Running Init again makes a
  // new copy, while holders of the earlier pointer keep the old one.
  if (handsMaterials) handsMaterialsV2 = std::make_shared<engine::Material>(*handsMaterials);
  if (buttonsPool) buttonsPool->Init();
  const bool female = CharacterSelectionMgr::GetGenderId() == 1;
  // An empty female set falls back to the male one.
  skinMaterials = female && !skinMaterialsFemale.empty() ? skinMaterialsFemale : skinMaterialsMale;
  _buttons.clear();
  const int unlocked = UnlockedSkins();
  // A saved choice beyond the table (an older build's, a damaged store) is clamped into it.
  _selectedSkinId = HandSkinRules::Selected(shell::Prefs().GetInt(SelectedSkinIdPref, 0),
                                            static_cast<int>(skinColors.size()));
  for (int id = 0; id < unlocked; ++id) AddButton(id, false);
  Recolour();
}

int HandCustomizationSkinSelector::UnlockedSkins() const {
  // With nothing saved the count is 1, so the first skin starts open.
  return HandSkinRules::Unlocked(shell::Prefs().GetInt(SkinsUnlockedPref, 1),
                                 static_cast<int>(skinColors.size()));
}

void HandCustomizationSkinSelector::Add() {
  const int id = HandSkinRules::NextUnlock(UnlockedSkins(), static_cast<int>(skinColors.size()));
  if (id < 0) return;
  // The preference holds a count while ids start at zero: unlocking id 3 saves 4.
  SaveInt(SkinsUnlockedPref, id + 1);
  for (const auto& button : _buttons)
    if (button) button->SetNew(false);
  AddButton(id, true);
}

void HandCustomizationSkinSelector::AddAll() {
  // Saved before Init, which reads the count back from the store to decide how many buttons to
  // add.
  SaveInt(SkinsUnlockedPref, static_cast<int>(skinColors.size()));
  Init();
}

void HandCustomizationSkinSelector::Select(int id) {
  // Only an open skin: a button is the only way in.
  if (id < 0 || id >= UnlockedSkins()) return;
  _selectedSkinId = id;
  SaveInt(SelectedSkinIdPref, id);
  // The list index stands for the skin id here, which relies on Init and Add appending buttons in
  // id order with no gaps.
  for (std::size_t i = 0; i < _buttons.size(); ++i)
    if (_buttons[i]) _buttons[i]->SetSelected(static_cast<int>(i) == id);
  Recolour();
}

void HandCustomizationSkinSelector::SetShown(bool shown) {
  if (buttonsPool) buttonsPool->gameObject().SetActive(shown);
}

void HandCustomizationSkinSelector::AddButton(int id, bool isNew) {
  if (!buttonsPool || !buttonsPool->basePart) return;
  engine::GameObject* object = buttonsPool->GetPart();
  auto* button = object ? object->GetComponent<HandCustomizationSkinSelectButton>() : nullptr;
  if (!button) return;
  object->SetActive(true);
  const engine::Vector3 first = buttonsPool->basePart->transform().localPosition();
  // Each offset is measured from the base part, not from the previous button, so the position
  // depends on the id alone.
  object->transform().SetLocalPosition(first + engine::Vector3{0, HandSkinRules::ButtonOffset(id), 0});
  button->HandCustomizationSkinSelector = this;
  button->Init(id, ColorAt(id), isNew);
  button->SetSelected(id == _selectedSkinId);
  _buttons.emplace_back(button);
}

void HandCustomizationSkinSelector::Recolour() {
  if (!HandCustomizationModel) return;
  HandCustomizationModel->SetMaterial(handsMaterialsV2);
  HandCustomizationModel->SetColorAvatarsV2(GetSelectedHandsColor());
}

engine::Color HandCustomizationSkinSelector::ColorAt(int index) const {
  // An empty table has no index to clamp to, so white is returned before the lookup.
  if (skinColors.empty()) return engine::Color::white();
  return skinColors[static_cast<std::size_t>(
      HandSkinRules::Selected(index, static_cast<int>(skinColors.size())))];
}

std::shared_ptr<engine::Material> HandCustomizationSkinSelector::GetSelectedHandsMaterial() const {
  return skinMaterials.empty() ? nullptr : skinMaterials.front();
}

engine::Color HandCustomizationSkinSelector::GetSelectedHandsColor() const {
  return ColorAt(_selectedSkinId);
}

// The level is ignored. The copy is made on demand, so a caller arriving before Init still gets
// one; Init then replaces it.
std::shared_ptr<engine::Material> HandCustomizationSkinSelector::GetHandMaterialOnLevel(int /*level*/) {
  if (!handsMaterialsV2 && handsMaterials)
    handsMaterialsV2 = std::make_shared<engine::Material>(*handsMaterials);
  return handsMaterialsV2;
}

engine::Color HandCustomizationSkinSelector::GetHandsColorOnLevel(int level) const {
  return ColorAt(HandDecoration::SkinIndexOnLevel(level));
}

// The button list is left out, as Init clears and refills it.
void HandCustomizationSkinSelector::RemapReferences(const engine::CloneMap& map) {
  map.Remap(HandCustomizationModel);
  map.Remap(buttonsPool);
}

}  // namespace progression
