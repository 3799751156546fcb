#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progression/world/MetaWorldRecords.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace progression::MetaWorld {
class MetaCountryHud;
}

namespace progression {

// The world map that replaces the upgrade board when the new meta is on: the
// continents' countries seen from above, each bought in three steps (a house,
// a landmark, the whole country), each step recolouring it. The steps are
// saved as they are bought; the selection (continent, country) lives in memory.
// The buy button moves the step on without taking a payment.
class MetaWorldMgr : public engine::Component {
 public:
  static inline MetaWorldMgr* Agent = nullptr;
  static constexpr const char* StepKeyPrefix = "CountryUnlockIndex_";
  static constexpr float MoveSeconds = 0.5f;

  engine::Ref<engine::GameObject> worldMap;
  std::vector<MetaWorld::MetaContinent> Continents;
  engine::Ref<MetaWorld::MetaCountryHud> MetacountryHud;
  std::vector<std::shared_ptr<engine::Material>> OwnedMats;  // steps 1, 2 and 3
  std::shared_ptr<engine::Material> SelectedMat;
  std::shared_ptr<engine::Material> DefaultMat;
  int scrollContinentIndex = 0;
  int scrollCountryIndex = 0;
  engine::Ref<engine::Transform> currentCountryTransform;
  engine::Ref<engine::Transform> pointerTransform;
  engine::Vector3 cameraRot;

  // The map (hidden), its countries and its panel under `canvas`.
  static MetaWorldMgr& Build(engine::World& world, engine::Transform& parent, engine::Transform& canvas);

  void Init();
  void Show();
  void Hide();
  static int GetCountryUnlockIndex(const std::string& countryName);
  void UpdateCountryUnlockIndex(const std::string& countryName);
  bool AllFirstUnlocked() const;

  void OnLeftBtnClick();
  void OnRightBtnClick();
  void OnNextCountryBtnClick();
  void OnPrevCountryBtnClick();
  void OnBuyBtnClick();
  void OnDiscountsBtnClick() {}

  const MetaWorld::MetaCountry* SelectedCountry() const;

  void OnDestroy() override;

 private:
  void SelectContinent();
  void SelectCountry();
  void Paint(const MetaWorld::MetaCountry& country, const std::shared_ptr<engine::Material>& unbought) const;
  void MoveCountry(int delta);
  void MoveContinent(int delta);
  void Unsubscribe();

  std::vector<std::pair<engine::Event<>*, engine::EventToken>> _subscriptions;
};

}  // namespace progression
