/*
 * Drives a map of continents and countries from the buttons of its HUD. Two indices hold the
 * selection; the buttons change them through MoveContinent and MoveCountry, and both paths end in
 * SelectCountry, which repaints the map, fills the HUD and moves the pointer. How far a country
 * has been bought is a step saved under its name and read again whenever it is needed, so nothing
 * here caches it. Init connects the buttons, while Show and Hide borrow the main camera and give
 * it back.
 */
#include "progression/MetaWorldMgr.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "progression/rules/WorldMapRules.h"
#include "progression/world/MetaCountryHud.h"
#include "shell/localisation/Localization.h"
#include "shell/saved/Stores.h"

namespace progression {
namespace {

using MetaWorld::WorldMapRules;

// Continents and countries are translated under "Meta.<kind>.<name>"; a name the
// sheet lacks shows as it is.
std::string Translated(const char* kind, const std::string& name) {
  const std::string text = shell::Localization::GetTranslation(std::string("Meta.") + kind + "." + name);
  return text.empty() ? name : text;
}

}  // namespace

void MetaWorldMgr::Init() {
  Agent = this;
  // Dropping the old subscriptions first keeps a repeated Init from running every handler twice
  // per click.
  Unsubscribe();
  if (!MetacountryHud) return;
  MetaWorld::MetaCountryHud& hud = *MetacountryHud;
  // Each event is kept with its token so Unsubscribe can undo exactly these. The handler captures
  // a bare this, so the subscriptions must not outlive the component; OnDestroy sees to that.
  const auto on = [this](engine::Event<>& event, void (MetaWorldMgr::*handler)()) {
    _subscriptions.emplace_back(&event, event.Subscribe([this, handler] { (this->*handler)(); }));
  };
  on(hud.OnScrollLeftContinentBtnClick, &MetaWorldMgr::OnLeftBtnClick);
  on(hud.OnScrollRightContinentBtnClick, &MetaWorldMgr::OnRightBtnClick);
  on(hud.OnNextCountryBtnClick, &MetaWorldMgr::OnNextCountryBtnClick);
  on(hud.OnPrevCountryBtnClick, &MetaWorldMgr::OnPrevCountryBtnClick);
  on(hud.OnBuyBtnClick, &MetaWorldMgr::OnBuyBtnClick);
  on(hud.OnDiscountsBtnClick, &MetaWorldMgr::OnDiscountsBtnClick);
}

void MetaWorldMgr::Unsubscribe() {
  // The HUD may be gone first at the end of the scene: its events die with it.
  if (MetacountryHud)
    for (auto& [event, token] : _subscriptions) event->Unsubscribe(token);
  _subscriptions.clear();
}

void MetaWorldMgr::OnDestroy() {
  Unsubscribe();
  if (Agent == this) Agent = nullptr;
}

// A country never bought reads as 0. The key uses the raw name, not the translated one, so
// renaming a country in the data loses its saved step.
int MetaWorldMgr::GetCountryUnlockIndex(const std::string& countryName) {
  return shell::Prefs().GetInt(StepKeyPrefix + countryName, 0);
}

void MetaWorldMgr::UpdateCountryUnlockIndex(const std::string& countryName) {
  const int step = WorldMapRules::AfterBuy(GetCountryUnlockIndex(countryName));
  shell::Prefs().SetInt(StepKeyPrefix + countryName, step).IgnoreError();  // Save() reports
  if (const auto saved = shell::Prefs().Save(); !saved)
    engine::Log::Warning("the country's step not saved: " + saved.error().message, "MetaWorld");
}

// True once every country of the current continent has a step of at least 1. An index out of range
// gives false, and a continent without countries gives true.
bool MetaWorldMgr::AllFirstUnlocked() const {
  if (scrollContinentIndex < 0 || scrollContinentIndex >= static_cast<int>(Continents.size())) return false;
  for (const MetaWorld::MetaCountry& country :
       Continents[static_cast<std::size_t>(scrollContinentIndex)].Countries)
    if (GetCountryUnlockIndex(country.CountryName) < 1) return false;
  return true;
}

// Null when either index is out of range. The pointer leads into Continents, so it holds only
// while that list is unchanged.
const MetaWorld::MetaCountry* MetaWorldMgr::SelectedCountry() const {
  if (scrollContinentIndex < 0 || scrollContinentIndex >= static_cast<int>(Continents.size())) return nullptr;
  const auto& countries = Continents[static_cast<std::size_t>(scrollContinentIndex)].Countries;
  if (scrollCountryIndex < 0 || scrollCountryIndex >= static_cast<int>(countries.size())) return nullptr;
  return &countries[static_cast<std::size_t>(scrollCountryIndex)];
}

void MetaWorldMgr::Paint(const MetaWorld::MetaCountry& country,
                         const std::shared_ptr<engine::Material>& unbought) const {
  if (!country.CountryTransform) return;
  auto* renderer = country.CountryTransform->gameObject().GetComponent<engine::Renderer>();
  if (!renderer) return;
  const int step = GetCountryUnlockIndex(country.CountryName);
  // Step 1 takes OwnedMats[0] and step 3 takes OwnedMats[2]; step 0, or a step past the end of the
  // list, falls back to the caller's material. A null choice leaves the renderer as it was.
  const std::shared_ptr<engine::Material>& owned = step > 0 && step <= static_cast<int>(OwnedMats.size())
                                                       ? OwnedMats[static_cast<std::size_t>(step - 1)]
                                                       : unbought;
  if (owned) renderer->SetSharedMaterial(step > 0 ? owned : unbought);
}

void MetaWorldMgr::Show() {
  if (worldMap) worldMap->SetActive(true);
  if (MetacountryHud) MetacountryHud->gameObject().SetActive(true);
  if (engine::Camera* camera = engine::Camera::main()) {
    // Kept for Hide, and read before the map's own angle replaces it. Each Show overwrites it, so
    // pair every Show with a Hide.
    cameraRot = camera->transform().eulerAngles();
    camera->transform().SetEulerAngles({75, 0, 0});
    camera->SetOrthographic(true);
  }
  // Clears any selection colour left from an earlier visit; SelectContinent then marks the current
  // country.
  for (const MetaWorld::MetaContinent& continent : Continents)
    for (const MetaWorld::MetaCountry& country : continent.Countries) Paint(country, DefaultMat);
  SelectContinent();
}

void MetaWorldMgr::Hide() {
  if (engine::Camera* camera = engine::Camera::main()) {
    // A move or zoom still running would go on changing the camera after the map is gone.
    engine::Tweens::Kill(&camera->transform());
    camera->SetOrthographic(false);
    // A zero vector counts as no stored rotation.
    if (cameraRot != engine::Vector3::zero()) camera->transform().SetEulerAngles(cameraRot);
  }
  if (worldMap) worldMap->SetActive(false);
  if (MetacountryHud) MetacountryHud->gameObject().SetActive(false);
}

void MetaWorldMgr::SelectContinent() {
  if (scrollContinentIndex < 0 || scrollContinentIndex >= static_cast<int>(Continents.size())) return;
  const MetaWorld::MetaContinent& continent = Continents[static_cast<std::size_t>(scrollContinentIndex)];
  if (engine::Camera* camera = engine::Camera::main()) {
    engine::Tweens::Kill(&camera->transform());
    engine::DoMove(camera->transform(), continent.CameraPosition, MoveSeconds);
    // The size tween runs over several frames, so it checks on each access that the camera still
    // exists.
    const engine::Ref<engine::Camera> held(camera);
    engine::Tweens::To<float>([held] { return held ? held->orthographicSize() : 0.0f; },
                              [held](float size) {
                                if (held) held->SetOrthographicSize(size);
                              },
                              continent.CameraSize, MoveSeconds)
        .SetTarget(&camera->transform());
  }
  if (MetacountryHud) MetacountryHud->SetContinentName(Translated("continent", continent.ContinentName));
  // The old index may not exist here, for example country 5 in a continent of three.
  scrollCountryIndex = 0;
  SelectCountry();
}

void MetaWorldMgr::SelectCountry() {
  if (currentCountryTransform) {
    // The previous country is found by its transform because the indices have already moved on.
    // Only a country at step 0 needs its default look back, since a bought one keeps its owned
    // material even while selected. This runs before the new country is painted, or selecting the
    // same one again would wipe its highlight.
    for (const MetaWorld::MetaContinent& continent : Continents)
      for (const MetaWorld::MetaCountry& country : continent.Countries)
        if (country.CountryTransform == currentCountryTransform &&
            GetCountryUnlockIndex(country.CountryName) == 0)
          Paint(country, DefaultMat);
  }
  const MetaWorld::MetaCountry* country = SelectedCountry();
  if (!country) return;
  currentCountryTransform = country->CountryTransform;
  Paint(*country, SelectedMat);
  const int step = GetCountryUnlockIndex(country->CountryName);
  if (MetacountryHud) {
    MetaWorld::MetaCountryHud& hud = *MetacountryHud;
    hud.SetCountryName(Translated("country", country->CountryName));
    if (step >= WorldMapRules::OwnedStep) {
      hud.ShowPrice(false);
    } else {
      hud.ShowPrice(true);
      // A country without places to buy keeps the texts it had.
      if (step >= 0 && step < static_cast<int>(country->PlaceToBuyDatas.size())) {
        // The step doubles as the index of the next place to buy: at step 1 the HUD shows
        // PlaceToBuyDatas[1], the second place.
        hud.SetPurchaseValues(WorldMapRules::Price(scrollCountryIndex, scrollContinentIndex, step),
                              country->PlaceToBuyDatas[static_cast<std::size_t>(step)].PlaceToBuySprite);
        hud.SetPlaceType(country->CountryName, step);
      }
    }
  }
  if (pointerTransform && country->CountryTransform) {
    engine::Tweens::Kill(pointerTransform.Get());
    const engine::Vector3 at = country->CountryTransform->position();
    // The pointer keeps its own height and follows the country only in x and z.
    engine::DoMove(*pointerTransform, {at.x, pointerTransform->position().y, at.z}, MoveSeconds);
  }
}

void MetaWorldMgr::MoveCountry(int delta) {
  if (scrollContinentIndex < 0 || scrollContinentIndex >= static_cast<int>(Continents.size())) return;
  const int count =
      static_cast<int>(Continents[static_cast<std::size_t>(scrollContinentIndex)].Countries.size());
  // With no countries, SelectedCountry returns null and SelectCountry stops before it touches the
  // HUD.
  scrollCountryIndex = WorldMapRules::Wrap(scrollCountryIndex, delta, count);
  SelectCountry();
}

void MetaWorldMgr::MoveContinent(int delta) {
  // The lock holds in both directions, so going back also needs a step in every country of this
  // continent.
  if (!AllFirstUnlocked()) return;
  scrollContinentIndex =
      WorldMapRules::Wrap(scrollContinentIndex, delta, static_cast<int>(Continents.size()));
  SelectContinent();
}

void MetaWorldMgr::OnLeftBtnClick() { MoveContinent(-1); }
void MetaWorldMgr::OnRightBtnClick() { MoveContinent(1); }
void MetaWorldMgr::OnNextCountryBtnClick() { MoveCountry(1); }
void MetaWorldMgr::OnPrevCountryBtnClick() { MoveCountry(-1); }

void MetaWorldMgr::OnBuyBtnClick() {
  const MetaWorld::MetaCountry* country = SelectedCountry();
  if (!country) return;
  // Copied because MoveCountry may change the selection before the step is saved, and the purchase
  // belongs to the country that was selected at the click.
  const std::string bought = country->CountryName;
  if (WorldMapRules::BuyMovesOn(GetCountryUnlockIndex(bought))) MoveCountry(1);
  UpdateCountryUnlockIndex(bought);
  // Needed even after a move: it reads the new step, so the price, place and material of the
  // selected country are up to date.
  SelectCountry();
}

}  // namespace progression
