#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace shell {
class PartsPool;
}

namespace progression {

class HandCustomizationModel;
class HandCustomizationSkinSelectButton;

// The hand's skins: the colours in unlock order, the saved choice and the hand
// materials the seats are dressed in, and the column of skin buttons on the hand
// screen that chooses between the open skins (one button per open skin, 160 units
// apart, the newest with a badge until the next unlock or start-up).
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
  // Lends the column's buttons; its base part stands where the first button goes.
  engine::Ref<shell::PartsPool> buttonsPool;
  std::vector<engine::Ref<HandCustomizationSkinSelectButton>> _buttons;

  // The working copy of the hands material, the gender's material set, the saved
  // choice, and the screen's hand in it.
  void Init();
  // Unlocks the next skin with its button and badge, never past the last colour.
  void Add();
  // Unlocks every skin and sets up again.
  void AddAll();
  // Wears an open skin: saved, outlined, and the screen's hand recoloured at once.
  void Select(int id);
  // The column shows with the hand and hides while the ring store is open.
  void SetShown(bool shown);
  int SelectedSkinId() const { return _selectedSkinId; }
  // The open skins as saved, brought into the table.
  int UnlockedSkins() const;

  std::shared_ptr<engine::Material> GetSelectedHandsMaterial() const;
  engine::Color GetSelectedHandsColor() const;
  std::shared_ptr<engine::Material> GetHandMaterialOnLevel(int level);
  engine::Color GetHandsColorOnLevel(int level) const;

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Color ColorAt(int index) const;
  void AddButton(int id, bool isNew);
  void Recolour();
  int _selectedSkinId = 0;
};

}  // namespace progression
