#include "progression/globe/GlobeScreen.h"

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/globe/GlobeLandmarkPlacer.h"
#include "progression/globe/GlobeViewController.h"
#include "shell/GameSystem.h"
#include "shell/NavBar.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"

namespace progression::Globe {
namespace {

// Far from every other scene of the game, so the globe's camera sees only the globe.
constexpr engine::Vector3 Place{-3000, 0, 0};
// Far enough that the whole globe fits the narrow portrait screen.
constexpr float ViewDistance = 420;

engine::GameObject& Sphere(engine::World& world, const char* name, engine::Transform& parent, float radius,
                           engine::Color color) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<engine::ProceduralMesh>(engine::SphereShape{radius, 48, 24});
  auto material = engine::Material::Create(name);
  material->SetColor(color);
  object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
  return object;
}

}  // namespace

GlobeScreen& GlobeScreen::Build(engine::World& world) {
  engine::GameObject& host = world.CreateObject("GlobeScreen");
  auto& screen = host.AddComponent<GlobeScreen>();
  // The overlays' canvases sit under the globe's object, which therefore stays at the
  // origin; what the camera sees stands far away under "Space".
  engine::GameObject& globe = shell::SceneKit::Hidden(world.CreateObject("Globe", &host.transform()));
  screen.globe = &globe;
  engine::Transform& space = world.CreateObject("Space", &globe.transform()).transform();
  space.SetPosition(Place);

  engine::GameObject& cameraObject = world.CreateObject("GlobeCamera", &space);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetDepth(10);
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor({0.02f, 0.03f, 0.10f, 1});
  camera.SetFarClipPlane(2000);
  // Over Europe and Africa, where the first landmark stands.
  cameraObject.transform().SetPosition(Place + engine::Vector3{0, 0.55f, 1}.normalized() * ViewDistance);
  cameraObject.transform().LookAt(Place);
  engine::GameObject& sun = world.CreateObject("GlobeSun", &space);
  sun.AddComponent<engine::Light>().SetIntensity(1.2f);
  sun.transform().SetRotation(engine::Quaternion::Euler(30, 200, 0));

  Sphere(world, "Earth", space, 99, {0.16f, 0.42f, 0.78f, 1});
  auto& placer = world.CreateObject("Landmarks", &space).AddComponent<GlobeLandmarkPlacer>();
  placer.markerSize = 5;
  auto& controller = globe.AddComponent<GlobeViewController>();
  controller.placer = &placer;
  controller.globeCamera = &camera;
  controller.viewDistance = ViewDistance;
  screen.controller = &controller;

  engine::GameObject& overlay = world.CreateUIObject("GlobeBack", &globe.transform());
  overlay.AddComponent<engine::Canvas>().sortingOrder = 11;
  engine::Button& back = shell::SceneKit::TranslatedButton(world, "BackButton", overlay.transform(),
                                                           "Meta.back", {-400, 1220}, {340, 120});
  if (auto* image = back.gameObject().GetComponent<engine::Image>())
    image->SetColor({0.92f, 0.36f, 0.30f, 1});
  if (auto* label = back.GetComponentInChildren<engine::Label>(true)) {
    label->SetColor(engine::Color::white());
    label->SetFontSize(48);
    label->SetBold(true);
  }
  back.onClick.AddListener([&screen] { screen.Close(); }, &screen);
  return screen;
}

bool GlobeScreen::IsOpen() const { return globe && globe->activeSelf(); }

void GlobeScreen::Open() {
  if (!globe || IsOpen()) return;
  shell::GameSystem* root = shell::GameSystem::Agent;
  if (root && root->MoneyRoomMgr && root->MoneyRoomMgr->IsUpdating()) return;
  shell::SceneServices::LightHaptic();
  shell::SceneServices::PlayButtonSound();
  if (root && root->NavBarManager) root->NavBarManager->ShowNavBar(false);
  if (root && root->MoneyRoomMgr) root->MoneyRoomMgr->gameObject().SetActive(false);
  globe->SetActive(true);
}

void GlobeScreen::Close() {
  if (!IsOpen()) return;
  shell::SceneServices::PlayButtonSound();
  globe->SetActive(false);
  shell::GameSystem* root = shell::GameSystem::Agent;
  if (root && root->MoneyRoomMgr) root->MoneyRoomMgr->gameObject().SetActive(true);
  if (root && root->NavBarManager) root->NavBarManager->ShowNavBar(true);
}

// The globe stays the only screen while it is up.
void GlobeScreen::LateUpdate() {
  if (!IsOpen()) return;
  shell::GameSystem* root = shell::GameSystem::Agent;
  if (!root || !root->MoneyRoomMgr || !root->MoneyRoomMgr->gameObject().activeSelf()) return;
  root->MoneyRoomMgr->gameObject().SetActive(false);
  if (root->NavBarManager) root->NavBarManager->ShowNavBar(false);
}

void GlobeScreen::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

}  // namespace progression::Globe
