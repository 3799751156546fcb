/*
 * Builds the world map in code: a manager, a switched-off map with three continents of box-shaped
 * countries, and a switched-off panel on the canvas. Build reads the table in Map, makes a sea and
 * its countries for each continent, and records their names, transforms, camera spots and purchase
 * steps in the manager. BuildHud then makes the panel and hands its widgets to MetaCountryHud,
 * which raises the button events. Map and panel are separate objects under different parents, so
 * each has to be switched on by itself.
 */
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/MetaWorldMgr.h"
#include "progression/world/MetaCountryHud.h"
#include "shell/SceneKit.h"

namespace progression {
namespace {

using shell::SceneKit;

// Far below the money room, so its camera never sees the map and the map's nothing else.
constexpr engine::Vector3 MapPlace{0, -300, 0};
// Height of the camera above a continent; its distance back is derived from it in Build, so
// changing this keeps the viewing angle.
constexpr float CameraHeight = 30;
constexpr engine::Color Ink{0.10f, 0.17f, 0.33f, 1};

// One country's box: at is measured from the middle of its continent, and turn is in degrees about
// the vertical axis.
struct CountryShape {
  const char* name;
  const char* flag;  // its two letters: the picture of its last step
  engine::Vector3 at;
  engine::Vector3 size;
  float turn;
};

// One continent: x is its offset from the map's origin, and the countries keep their listed order
// in the manager.
struct ContinentShape {
  const char* name;
  float x;
  std::vector<CountryShape> countries;
};

// The table is made on the first call and kept, so the returned reference stays valid. The listed
// order becomes the order of the manager's continents and differs from their places along x:
// Europe at 0, Asia at 40, America at -40. With seas 14 wide, the spacing of 40 leaves 26 between
// neighbours, which keeps one continent out of the next one's view.
const std::vector<ContinentShape>& Map() {
  static const std::vector<ContinentShape> map{
      {"Europe",
       0,
       {{"France", "FR", {-1.2f, 0, 1.2f}, {2.2f, 0.3f, 2.0f}, 0},
        {"Italy", "IT", {1.5f, 0, -0.2f}, {1.0f, 0.3f, 2.8f}, 30},
        {"Spain", "ES", {-1.5f, 0, -1.4f}, {2.4f, 0.3f, 1.7f}, 0}}},
      {"Asia",
       40,
       {{"Japan", "JP", {2.2f, 0, 0.8f}, {0.8f, 0.3f, 2.6f}, -30},
        {"China", "CN", {-0.6f, 0, 1.2f}, {3.0f, 0.3f, 2.2f}, 0},
        {"India", "IN", {-0.5f, 0, -1.6f}, {1.8f, 0.3f, 1.9f}, 45}}},
      {"America",
       -40,
       {{"UnitedStates", "US", {0, 0, 1.9f}, {3.6f, 0.3f, 1.8f}, 0},
        {"Mexico", "MX", {-0.9f, 0, -0.2f}, {1.8f, 0.3f, 1.1f}, -20},
        {"Brazil", "BR", {0.9f, 0, -2.2f}, {2.4f, 0.3f, 2.2f}, 0}}},
  };
  return map;
}

std::shared_ptr<engine::Material> Solid(const char* name, engine::Color color) {
  auto material = engine::Material::Create(name);
  material->SetColor(color);
  return material;
}

// The material is shared, not copied: a change to its colour shows on each object built with it.
engine::GameObject& Mesh(engine::World& world, const std::string& name, engine::Transform& parent,
                         const engine::MeshShape& shape, const std::shared_ptr<engine::Material>& material) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<engine::ProceduralMesh>(shape);
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  return object;
}

// The cast is unchecked, so this may only be given components of canvas objects, whose transform
// is a RectTransform.
engine::RectTransform& Rect(engine::Component& component) {
  return static_cast<engine::RectTransform&>(component.transform());
}

// Starts empty, since the panel's setters fill in the words later. The box height follows the
// font, so size 76 gives 121.6. With raycastTarget off the label does not catch clicks.
engine::Label& HudText(engine::World& world, const char* name, engine::Transform& parent, engine::Vector2 at,
                       float size) {
  engine::Label& label = SceneKit::Text(world, name, parent, "", at);
  Rect(label).SetSizeDelta({760, size * 1.6f});
  label.SetFontSize(size);
  label.SetBold(true);
  label.SetColor(Ink);
  label.raycastTarget = false;
  return label;
}

engine::Button& Arrow(engine::World& world, const char* name, engine::Transform& parent, const char* glyph,
                      engine::Vector2 at) {
  engine::Button& button = SceneKit::Button(world, name, parent, glyph, at, {150, 150});
  if (auto* image = button.gameObject().GetComponent<engine::Image>())
    image->SetColor({0.16f, 0.56f, 0.98f, 1});
  // Passing true makes the search include inactive children, which is needed because the panel is
  // already off while its buttons are built.
  if (auto* label = button.GetComponentInChildren<engine::Label>(true)) {
    label->SetColor(engine::Color::white());
    label->SetFontSize(64);
  }
  return button;
}

void BigCaption(engine::Button& button, float size) {
  if (auto* label = button.GetComponentInChildren<engine::Label>(true)) {
    label->SetColor(engine::Color::white());
    label->SetFontSize(size);
    label->SetBold(true);
  }
}

// Creates the widgets and stores each in the field MetaCountryHud uses. The texts, the picture and
// the price stay blank here; they come from the panel's setters.
MetaWorld::MetaCountryHud& BuildHud(engine::World& world, engine::Transform& canvas) {
  // Off before the panel's component wakes: it wires its buttons when first shown.
  engine::GameObject& panel = SceneKit::Hidden(SceneKit::Panel(world, "WorldMapHud", canvas));
  auto& hud = panel.AddComponent<MetaWorld::MetaCountryHud>();
  hud.continentName = &HudText(world, "ContinentName", panel.transform(), {0, 1130}, 76);
  hud.leftBtn = &Arrow(world, "PrevContinentButton", panel.transform(), "\u25C0", {-500, 1130});
  hud.rightBtn = &Arrow(world, "NextContinentButton", panel.transform(), "\u25B6", {500, 1130});
  hud.countryName = &HudText(world, "CountryName", panel.transform(), {0, 960}, 60);
  hud.prevCountryBtn = &Arrow(world, "PrevCountryButton", panel.transform(), "\u25C0", {-500, 960});
  hud.nextCountryBtn = &Arrow(world, "NextCountryButton", panel.transform(), "\u25B6", {500, 960});

  // The card carries the picture and the price as children, so switching priceRoot off hides them
  // with it.
  engine::Image& card = SceneKit::Picture(world, "PriceRoot", panel.transform(), {760, 230});
  Rect(card).SetAnchoredPosition({0, -640});
  card.SetColor({1, 1, 1, 0.92f});
  hud.priceRoot = &card.gameObject();
  engine::Image& picture = SceneKit::Picture(world, "PlaceToBuy", card.transform(), {170, 170});
  Rect(picture).SetAnchoredPosition({-270, 0});
  picture.raycastTarget = false;
  hud.placeToBuyImg = &picture;
  engine::Label& price = HudText(world, "Price", card.transform(), {90, -45}, 64);
  Rect(price).SetSizeDelta({520, 90});
  price.SetColor({0.13f, 0.55f, 0.20f, 1});
  hud.priceText = &price;
  // A child of the panel and not of the card, so ShowPrice has to switch it separately. The card's
  // centre is at -640, which puts this label 45 above it, while the price sits 45 below.
  engine::Label& kind = HudText(world, "PlaceType", panel.transform(), {90, -595}, 44);
  Rect(kind).SetSizeDelta({520, 80});
  hud.placeTypeText = &kind;

  engine::Button& buy = SceneKit::TranslatedButton(world, "BuyButton", panel.transform(), "Meta.world.buy",
                                                   {-130, -860}, {440, 150});
  if (auto* image = buy.gameObject().GetComponent<engine::Image>()) image->SetColor({0.20f, 0.78f, 0.35f, 1});
  BigCaption(buy, 60);
  hud.buyBtn = &buy;
  engine::Button& discounts = SceneKit::TranslatedButton(world, "DiscountsButton", panel.transform(),
                                                         "Meta.world.discounts", {290, -860}, {300, 150});
  if (auto* image = discounts.gameObject().GetComponent<engine::Image>())
    image->SetColor({0.98f, 0.60f, 0.16f, 1});
  BigCaption(discounts, 44);
  hud.discountsBtn = &discounts;
  // Takes the same area as the price card, so it starts off; ShowPrice later shows one and hides
  // the other.
  engine::Label& owned =
      SceneKit::TranslatedText(world, "Owned", panel.transform(), "Meta.world.owned", {0, -700});
  Rect(owned).SetSizeDelta({700, 130});
  owned.SetFontSize(84);
  owned.SetBold(true);
  owned.SetColor({0.13f, 0.55f, 0.20f, 1});
  owned.gameObject().SetActive(false);
  hud.ownedObj = &owned.gameObject();
  return hud;
}

}  // namespace

// Makes the manager under parent and the panel under canvas, and returns the manager with its
// references filled in. The map object gets no parent, so its position is a world position.
MetaWorldMgr& MetaWorldMgr::Build(engine::World& world, engine::Transform& parent,
                                  engine::Transform& canvas) {
  auto& mgr = world.CreateObject("MetaWorldMgr", &parent).AddComponent<MetaWorldMgr>();
  engine::GameObject& map = SceneKit::Hidden(world.CreateObject("WorldMap"));
  map.transform().SetPosition(MapPlace);
  mgr.worldMap = &map;
  // Seen from above in full light: colours a little deep, or they read as white.
  mgr.DefaultMat = Solid("CountryDefault", {0.55f, 0.52f, 0.45f, 1});
  mgr.SelectedMat = Solid("CountrySelected", {0.30f, 0.55f, 0.95f, 1});
  // Three materials, as many as the places to buy each country gets below: house, landmark and
  // flag.
  mgr.OwnedMats = {Solid("CountryHouse", {0.90f, 0.70f, 0.15f, 1}),
                   Solid("CountryLandmark", {0.90f, 0.42f, 0.12f, 1}),
                   Solid("CountryOwned", {0.15f, 0.62f, 0.22f, 1})};
  const auto sea = Solid("Sea", {0.20f, 0.48f, 0.80f, 1});
  for (const ContinentShape& shape : Map()) {
    MetaWorld::MetaContinent continent;
    continent.ContinentName = shape.name;
    // A world position, needed for the camera. The land object below uses only the local x offset,
    // because its parent already stands at MapPlace.
    const engine::Vector3 centre = MapPlace + engine::Vector3{shape.x, 0, 0};
    // Looking down at 75 degrees onto the continent's middle.
    continent.CameraPosition = centre + engine::Vector3{0, CameraHeight, -CameraHeight * 0.26795f};
    // 0.26795 is the tangent of 15 degrees, so 30 up goes with about 8.04 back, which gives the 75
    // degree view. For Asia the centre is (40, -300, 0) and the camera stands at (40, -270,
    // -8.04).
    continent.CameraSize = 6.5f;
    engine::GameObject& land = world.CreateObject(shape.name, &map.transform());
    land.transform().SetLocalPosition({shape.x, 0, 0});
    Mesh(world, "Sea", land.transform(), engine::BoxShape{}, sea).transform().SetLocalScale({14, 0.1f, 14});
    for (const CountryShape& c : shape.countries) {
      // The countries start on the one default material, so marking a single country means giving
      // its renderer another material, not recolouring this one.
      engine::GameObject& country = Mesh(world, c.name, land.transform(), engine::BoxShape{}, mgr.DefaultMat);
      // Lifts the box above the sea: France ends up at (-1.2, 0.2, 1.2) from the middle of Europe.
      country.transform().SetLocalPosition(c.at + engine::Vector3{0, 0.2f, 0});
      country.transform().SetLocalScale(c.size);
      country.transform().SetLocalRotation(engine::Quaternion::Euler(0, c.turn, 0));
      // One sprite name per purchase step, in buying order: for France step 0 is house, step 1
      // landmark and step 2 FR.
      continent.Countries.push_back({c.name, &country.transform(), {{"house"}, {"landmark"}, {c.flag}}});
    }
    mgr.Continents.push_back(std::move(continent));
  }
  // A child of the map and not of a continent, so it can be moved over any country. It starts 1.5
  // above the middle of Europe.
  engine::GameObject& pointer = Mesh(world, "Pointer", map.transform(), engine::SphereShape{0.35f, 20, 12},
                                     Solid("Pointer", {0.92f, 0.25f, 0.25f, 1}));
  pointer.transform().SetLocalPosition({0, 1.5f, 0});
  mgr.pointerTransform = &pointer.transform();
  mgr.MetacountryHud = &BuildHud(world, canvas);
  return mgr;
}

}  // namespace progression
