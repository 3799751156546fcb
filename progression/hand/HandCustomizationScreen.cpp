#include "progression/hand/HandCustomizationScreen.h"

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/avatar/PlayerAvatar.h"
#include "match/avatar/PlayerRightHand.h"
#include "progression/HandCustomizationMgr.h"
#include "progression/RingPlaceholder.h"
#include "progression/hand/HandCustomizationMessage.h"
#include "progression/hand/HandCustomizationModel.h"
#include "progression/hand/HandCustomizationPlacement.h"
#include "progression/hand/HandCustomizationPopupMessagesMgr.h"
#include "progression/hand/HandCustomizationSkinSelectButton.h"
#include "progression/hand/HandCustomizationSkinSelector.h"
#include "progression/hand/HandCustomizationStoreView.h"
#include "progression/hand/HandCustomizationTouchTip.h"
#include "progression/hand/HandCustomizationTouchTracker.h"
#include "progression/hand/HandRing.h"
#include "progression/hand/HandScreenKit.h"
#include "progression/hand/RingUpgradeToSilverButton.h"
#include "shell/SceneKit.h"
#include "shell/pools/PartsPool.h"
#include "shell/pools/PartsRecycler.h"
#include "shell/style/UiStyle.h"

namespace progression {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::World;
using shell::SceneKit;

constexpr auto& Rect = HandScreenKit::Rect;
constexpr auto& Stretch = HandScreenKit::Stretch;
constexpr auto& Anchor = HandScreenKit::Anchor;
constexpr auto& Colour = HandScreenKit::Colour;

constexpr float FingerWidth = 0.42f;
constexpr float FingerRootZ = 1.75f;
constexpr float HandHeight = 0.35f;
// How far from a spot a finger still picks it: the fingers stand 0.6 apart.
constexpr float FingerReach = 0.3f;
constexpr float SpareReach = 0.45f;

GameObject& Cube(World& world, const std::string& name, Transform& parent, Vector3 position, Vector3 scale,
                 const std::shared_ptr<engine::Material>& material, Vector3 euler = {}) {
  GameObject& cube = engine::Primitives::Create(world, engine::PrimitiveType::Cube, name, &parent);
  cube.transform().SetLocalPosition(position);
  cube.transform().SetLocalScale(scale);
  cube.transform().SetLocalEulerAngles(euler);
  cube.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return cube;
}

struct Looks {
  std::shared_ptr<engine::Material> offered = Colour("HandSpotOffered", {1.0f, 1.0f, 1.0f, 0.55f});
  std::shared_ptr<engine::Material> targeted = Colour("HandSpotTargeted", {1.0f, 0.85f, 0.2f, 0.9f});
  std::shared_ptr<engine::Material> pad = Colour("HandSparePad", {0.30f, 0.26f, 0.38f, 1});
  std::shared_ptr<engine::Material> goldPad = Colour("HandGoldPad", {0.62f, 0.50f, 0.18f, 1});
};

RingPlaceholder& Spot(World& world, const std::string& name, Transform& parent, Vector3 position,
                      Vector3 euler, const Looks& looks, float reach) {
  GameObject& object = world.CreateObject(name, &parent);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalEulerAngles(euler);
  object.SetLayer(HandCustomizationScreen::SpotLayer);
  object.AddComponent<engine::SphereCollider>().SetRadius(reach);
  auto& spot = object.AddComponent<RingPlaceholder>();
  spot.showMaterial = looks.offered;
  spot.highlightMaterial = looks.targeted;
  GameObject& glow = SceneKit::Hidden(world.CreateObject("Glow", &object.transform()));
  GameObject& torus = world.CreateObject("Outline", &glow.transform());
  torus.transform().SetLocalEulerAngles({90, 0, 0});
  torus.transform().SetLocalScale(Vector3::one() * 0.25f);
  torus.AddComponent<engine::ProceduralMesh>(engine::TorusShape{1.0f, 0.12f, 0, 360, 24, 8});
  torus.AddComponent<engine::MeshRenderer>().SetSharedMaterial(looks.offered);
  spot.visuals.emplace_back(&glow);
  return spot;
}

// The right hand lying palm down, fingers away from the camera; a spot at each finger's root.
HandCustomizationModel& BuildHand(World& world, Transform& parent, const Looks& looks) {
  GameObject& root = world.CreateObject("HandModelMale", &parent);
  root.transform().SetLocalPosition({-0.9f, 0, -3.2f});
  auto& model = root.AddComponent<HandCustomizationModel>();
  const auto skin = Colour("HandSkin", match::PlayerAvatar::kDefaultSkin);
  GameObject& palm = Cube(world, "Palm", root.transform(), {0, HandHeight, 0.6f}, {2.3f, 0.5f, 2.3f}, skin);
  model.MeshModel = palm.GetComponent<engine::MeshRenderer>();
  const float lengths[] = {1.3f, 2.0f, 2.25f, 2.0f, 1.55f};
  for (int f = 1; f < match::PlayerRightHand::kFingers; ++f) {
    const float x = -0.9f + 0.6f * static_cast<float>(f - 1);
    const float length = lengths[f];
    Cube(world, "Finger" + std::to_string(f), root.transform(), {x, HandHeight, FingerRootZ + length * 0.5f},
         {FingerWidth, 0.4f, length}, skin);
  }
  // The thumb leaves the palm's left side, turned outward.
  GameObject& thumbRoot = world.CreateObject("Thumb", &root.transform());
  thumbRoot.transform().SetLocalPosition({-1.15f, HandHeight, 0.2f});
  thumbRoot.transform().SetLocalEulerAngles({0, -50, 0});
  Cube(world, "Finger0", thumbRoot.transform(), {0, 0, lengths[0] * 0.5f}, {0.5f, 0.4f, lengths[0]}, skin);
  // The fingers' spots from the index finger to the little one, then the thumb: the
  // hint points at the index finger first.
  for (int f : {1, 2, 3, 4, 0}) {
    const char* bone = match::PlayerRightHand::RingBones[static_cast<std::size_t>(f)];
    if (f == 0) {
      model.ringPlaceholders.emplace_back(
          &Spot(world, bone, thumbRoot.transform(), {0, 0, 0.75f}, {}, looks, FingerReach));
    } else {
      const float x = -0.9f + 0.6f * static_cast<float>(f - 1);
      model.ringPlaceholders.emplace_back(
          &Spot(world, bone, root.transform(), {x, HandHeight, FingerRootZ + 0.5f}, {}, looks, FingerReach));
    }
  }
  // The spare spots stand in two columns right of the hand: the plain ones, then the gold ones.
  for (int column = 0; column < 2; ++column) {
    const bool gold = column == 1;
    for (int row = 0; row < 3; ++row) {
      const std::string name = (gold ? "GoldSpareSpot" : "SpareSpot") + std::to_string(row);
      const Vector3 at{3.2f + 1.05f * static_cast<float>(column), 0.45f,
                       3.1f - 1.2f * static_cast<float>(row)};
      GameObject& pad =
          engine::Primitives::Create(world, engine::PrimitiveType::Cylinder, name + "Pad", &root.transform());
      pad.transform().SetLocalPosition({at.x, 0.05f, at.z});
      pad.transform().SetLocalScale({0.8f, 0.05f, 0.8f});
      pad.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(gold ? looks.goldPad : looks.pad);
      RingPlaceholder& spot = Spot(world, name, root.transform(), at, {50, 0, 0}, looks, SpareReach);
      spot.IsGoldMode = gold;
      model.spareRingPlaceholders.emplace_back(&spot);
      if (gold) model.goldSpareRingPlaceholders.emplace_back(&spot);
    }
  }
  return model;
}

shell::PartsPool& Pool(World& world, const char* name, Transform& parent) {
  GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<shell::PartsRecycler>();
  return object.AddComponent<shell::PartsPool>();
}

void BuildStands(World& world, Transform& visual, HandCustomizationMgr& mgr) {
  shell::PartsPool& pool = Pool(world, "Placements", visual);
  pool.transform().SetLocalPosition({0, 0, -6.4f});
  GameObject& stand = SceneKit::Hidden(world.CreateObject("Placement", &pool.transform()));
  stand.SetLayer(HandCustomizationScreen::StandLayer);
  auto& box = stand.AddComponent<engine::BoxCollider>();
  box.SetSize({1.4f, 2.4f, 1.4f});
  box.SetCenter({0, -0.3f, 0});
  auto& placement = stand.AddComponent<HandCustomizationPlacement>();
  // The upgrade's button: nothing shows it yet.
  GameObject& upgrade = SceneKit::Hidden(world.CreateObject("RingUpgradeButton", &stand.transform()));
  upgrade.AddComponent<RingUpgradeToSilverButton>().HandCustomizationPlacement = &placement;
  placement.RingUpgradeToSilverButton = &upgrade;
  GameObject& pedestal =
      engine::Primitives::Create(world, engine::PrimitiveType::Cylinder, "Pedestal", &stand.transform());
  pedestal.transform().SetLocalPosition({0, -0.6f, 0});
  pedestal.transform().SetLocalScale({1.0f, 0.6f, 1.0f});
  pedestal.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
      Colour("HandStand", {0.45f, 0.38f, 0.60f, 1}));
  pool.basePart = &stand;
  mgr.PlacementsPool = &pool;
}

void BuildVisual(World& world, Transform& parent, HandCustomizationMgr& mgr) {
  // Hidden until Show: its camera would draw over every screen before it.
  GameObject& visual = SceneKit::Hidden(world.CreateObject("HandCustomizationVisual", &parent));
  visual.transform().SetPosition({0, HandCustomizationScreen::Depth, 0});
  mgr.CutomizationVisual = &visual;
  GameObject& cameraObject = world.CreateObject("HandCamera", &visual.transform());
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetDepth(2);
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(mgr.cameraBackgroundColor);
  cameraObject.transform().SetLocalPosition(HandCustomizationMgr::CameraPosition + Vector3{0, 2, -2});
  cameraObject.transform().SetLocalEulerAngles(HandCustomizationMgr::CameraAngles);
  mgr.HandCamera = &camera;
  // From the upper left, so the fingers keep their shape; shown only with the screen.
  GameObject& light = world.CreateObject("HandLight", &visual.transform());
  auto& key = light.AddComponent<engine::Light>();
  key.SetType(engine::LightType::Directional);
  key.SetIntensity(0.6f);
  light.transform().SetEulerAngles({50, 30, 0});
  Cube(world, "Table", visual.transform(), {0, -0.05f, 0}, {40, 0.1f, 40},
       Colour("HandTable", {0.22f, 0.17f, 0.30f, 1}));
  GameObject& floor = world.CreateObject("TouchFloor", &visual.transform());
  floor.SetLayer(HandCustomizationScreen::FloorLayer);
  floor.AddComponent<engine::BoxCollider>().SetSize({200, 0.02f, 200});
  const Looks looks;
  HandCustomizationModel& model = BuildHand(world, visual.transform(), looks);
  mgr.HandCustomizationModelMale = &model;
  BuildStands(world, visual.transform(), mgr);
  GameObject& beam = SceneKit::Hidden(Cube(world, "ShadowBeam", visual.transform(), {}, {0.55f, 6, 1},
                                           Colour("HandBeam", {0.05f, 0.02f, 0.10f, 0.35f})));
  auto& tracks = Pool(world, "TouchTracks", visual.transform());
  tracks.basePart = &SceneKit::Hidden(world.CreateObject("TouchTrack", &tracks.transform()));
  auto& tracker = visual.AddComponent<HandCustomizationTouchTracker>();
  tracker.TouchTracksPool = &tracks;
  tracker.projection = &beam;
  mgr.HandCustomizationTouchTracker = &tracker;
  GameObject& effect = SceneKit::Hidden(world.CreateObject("MergeEffect", &visual.transform()));
  auto& sparks = effect.AddComponent<engine::ParticleSystem>();
  // One short burst of sparkles where the two rings became one.
  sparks.SetLoop(false);
  sparks.SetDuration(0.3f);
  sparks.SetStartLifetime(0.6f);
  sparks.SetRateOverTime(40);
  sparks.SetStartSize(0.25f);
  sparks.SetStartColor({1.0f, 0.95f, 0.7f, 1});
  mgr.mergeEffect = &sparks;
  auto& skins = visual.AddComponent<HandCustomizationSkinSelector>();
  // In unlock order; opponents wear the second on some levels.
  skins.skinColors = {match::PlayerAvatar::kDefaultSkin,
                      {0.55f, 0.38f, 0.26f, 1},
                      {0.98f, 0.86f, 0.76f, 1},
                      {0.36f, 0.23f, 0.15f, 1},
                      {0.80f, 0.62f, 0.45f, 1}};
  skins.handsMaterials = Colour("HandsMaterial", match::PlayerAvatar::kDefaultSkin);
  skins.skinMaterialsMale = {Colour("HandsSkinMale", match::PlayerAvatar::kDefaultSkin)};
  skins.skinMaterialsFemale = {Colour("HandsSkinFemale", match::PlayerAvatar::kDefaultSkin)};
  skins.HandCustomizationModel = &model;
  mgr.HandCustomizationSkinSelector = &skins;
}

// Outside the screen's visual: rings on a seat's fingers stay drawn while the screen is hidden.
void BuildRings(World& world, Transform& parent, HandCustomizationMgr& mgr) {
  shell::PartsPool& pool = Pool(world, "HandRings", parent);
  pool.transform().SetPosition({0, HandCustomizationScreen::Depth, 0});
  pool.basePart = &HandRing::BuildTemplate(world, pool.transform()).gameObject();
  mgr.RingsPool = &pool;
}

// The skin column at the left under the hand: one button per open skin, 160 units
// apart, a swatch of its colour, a gold outline while worn, a badge while newest.
void BuildSkinColumn(World& world, Transform& ui, HandCustomizationSkinSelector& skins) {
  GameObject& column = SceneKit::Panel(world, "Skins", ui);
  Stretch(column);
  auto& pool = column.AddComponent<shell::PartsPool>();
  engine::Button& button = shell::Styled(
      SceneKit::Button(world, "SkinButton", column.transform(), "", {}, {130, 130}), shell::UiStyle::Plain);
  Anchor(button.gameObject(), {0, 0.5f}, {110, -200});
  auto& select = button.gameObject().AddComponent<HandCustomizationSkinSelectButton>();
  select.button = &button;
  engine::Image& outline = SceneKit::Picture(world, "Outline", button.transform(), {146, 146});
  outline.SetColor({1.0f, 0.80f, 0.20f, 1});
  outline.raycastTarget = false;
  select.outline = &outline.gameObject();
  engine::Image& swatch = SceneKit::Picture(world, "Swatch", button.transform(), {100, 100});
  swatch.raycastTarget = false;
  select.targetColor = &swatch;
  GameObject& badge = SceneKit::Panel(world, "New", button.transform(), {110, 46});
  Rect(badge).SetAnchoredPosition({50, 62});
  badge.AddComponent<engine::Image>().SetColor({0.90f, 0.15f, 0.20f, 1});
  engine::Label& text = SceneKit::TranslatedText(world, "Text", badge.transform(), "Ui.cards.new");
  Rect(text.gameObject()).SetSizeDelta({100, 40});
  text.SetFontSize(28);
  text.raycastTarget = false;
  select.newText = &badge;
  pool.basePart = &SceneKit::Hidden(button.gameObject());
  skins.buttonsPool = &pool;
}

void BuildOverlay(World& world, GameObject& overlay, HandCustomizationMgr& mgr) {
  Stretch(overlay);
  // Its own canvas draws it over the screens built after it.
  auto& canvas = overlay.AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = 5;
  Transform& ui = overlay.transform();
  engine::Button& finish =
      shell::Styled(SceneKit::TranslatedButton(world, "ExitButton", ui, "Ui.result.continue", {}, {520, 150}),
                    shell::UiStyle::Exit);
  Anchor(finish.gameObject(), {0.5f, 0}, {0, 170});
  mgr.FinishButton = &finish;

  GameObject& line = SceneKit::Hidden(SceneKit::Panel(world, "TutorialLine", ui, {1100, 170}));
  Anchor(line, {0.5f, 1}, {0, -260});
  line.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.55f});
  mgr.tutorialTextGroup = &line.AddComponent<engine::CanvasGroup>();
  engine::Label& text = SceneKit::Text(world, "Text", line.transform(), "");
  Rect(text.gameObject()).SetSizeDelta({1040, 150});
  text.SetFontSize(56);
  mgr.tutorialText = &text;

  GameObject& coins = SceneKit::Hidden(SceneKit::Panel(world, "CoinCountOnMerge", ui, {300, 110}));
  mgr.CoinCountOnMerge = &coins.AddComponent<engine::CanvasGroup>();
  engine::Label& count = SceneKit::Text(world, "Count", coins.transform(), "");
  Rect(count.gameObject()).SetSizeDelta({300, 110});
  count.SetFontSize(70);
  count.SetColor({1.0f, 0.86f, 0.2f, 1});

  GameObject& popups = SceneKit::Panel(world, "Popups", ui);
  Stretch(popups);
  auto& pool = popups.AddComponent<shell::PartsPool>();
  popups.AddComponent<shell::PartsRecycler>();
  engine::Label& popup = SceneKit::Text(world, "Popup", popups.transform(), "");
  Rect(popup.gameObject()).SetSizeDelta({1100, 120});
  popup.raycastTarget = false;
  popup.gameObject().AddComponent<HandCustomizationMessage>();
  pool.basePart = &SceneKit::Hidden(popup.gameObject());
  auto& messages = popups.AddComponent<HandCustomizationPopupMessagesMgr>();
  messages.messagesPool = &pool;
  mgr.HandCustomizationPopupMessagesMgr = &messages;

  GameObject& tipObject = SceneKit::Panel(world, "TouchTip", ui);
  Stretch(tipObject);
  auto& tip = tipObject.AddComponent<HandCustomizationTouchTip>();
  engine::Image& finger = SceneKit::Picture(world, "Finger", tipObject.transform(), {170, 170});
  finger.SetSprite("finger");
  finger.raycastTarget = false;
  // The fingertip, not the picture's middle, rests on the point.
  Rect(finger.gameObject()).SetPivot({0.35f, 1.0f});
  tip.touchImage = &Rect(SceneKit::Hidden(finger.gameObject()));
  tip.HandCustomizationMgr = &mgr;
  mgr.HandCustomizationTouchTip = &tip;
  if (mgr.HandCustomizationSkinSelector) BuildSkinColumn(world, ui, *mgr.HandCustomizationSkinSelector);
  mgr.BaseOverlay = &overlay;
}

}  // namespace

void HandCustomizationScreen::Build(World& world, GameObject& overlay, HandCustomizationMgr& mgr) {
  BuildVisual(world, mgr.transform(), mgr);
  BuildRings(world, mgr.transform(), mgr);
  BuildOverlay(world, overlay, mgr);
  HandCustomizationStoreView::Build(world, mgr.CutomizationVisual->transform(), overlay, mgr);
}

}  // namespace progression
