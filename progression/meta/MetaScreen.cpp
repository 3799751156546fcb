/*
 * Builds the meta's whole object tree in code and swaps it with the money room. Build puts this
 * component on a host object and the camera, canvas, manager and levels under a hidden child, so
 * switching that one child shows or hides the meta. Open and Close flip the child one way and the
 * money room and bar the other. The manager is started on demand, by opening or by the first match
 * result, whichever comes first.
 */
#include "progression/meta/MetaScreen.h"

#include "economy/moneyroom/MoneyRoomMgr.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/meta/MetaBuildButton.h"
#include "progression/meta/MetaLevelsBuild.h"
#include "progression/meta/MetaMgr.h"
#include "shell/GameSystem.h"
#include "shell/NavBar.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"

namespace progression::MetaLevel {
namespace {

using shell::SceneKit;

// Far from the money room and the board, so the meta's camera sees only the meta.
constexpr engine::Vector3 Place{1000, 0, 0};
constexpr engine::Color Sky{0.62f, 0.84f, 0.98f, 1};
constexpr engine::Color Ink{0.10f, 0.17f, 0.33f, 1};
constexpr engine::Color BuildGreen{0.20f, 0.78f, 0.35f, 1};
constexpr engine::Color ArrowBlue{0.16f, 0.56f, 0.98f, 1};

// The cast is unchecked: pass only components of UI objects, whose transform really is a
// RectTransform.
engine::RectTransform& Rect(engine::Component& component) {
  return static_cast<engine::RectTransform&>(component.transform());
}

void Paint(engine::Button& button, engine::Color color, float fontSize) {
  if (auto* image = button.gameObject().GetComponent<engine::Image>()) image->SetColor(color);
  if (auto* label = button.GetComponentInChildren<engine::Label>(true)) {
    label->SetColor(engine::Color::white());
    label->SetFontSize(fontSize);
    label->SetBold(true);
  }
}

// The camera and its light hang under the given parent, so they go on and off together with the
// rest of the meta.
engine::GameObject& BuildCamera(engine::World& world, engine::Transform& parent) {
  engine::GameObject& object = world.CreateObject("MetaCamera", &parent);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.SetDepth(5);
  camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera.SetBackgroundColor(Sky);
  camera.SetFieldOfView(45);
  // Far enough back that a whole level fits the narrow portrait screen.
  object.transform().SetPosition(Place + engine::Vector3{0, 11, -21});
  // From 11 up and 21 back the camera aims 1.2 below Place, a drop of 12.2 over 21, which tilts
  // the view down by about 30 degrees.
  object.transform().LookAt(Place + engine::Vector3{0, -1.2f, 0});
  engine::GameObject& sun = world.CreateObject("MetaSun", &parent);
  sun.AddComponent<engine::Light>().SetIntensity(1.1f);
  sun.transform().SetRotation(engine::Quaternion::Euler(50, -30, 0));
  return object;
}

// Puts two texts on one button, the caption above and the amount below. With centred anchors and
// pivots the caption spans -10 to 100 and the amount -90 to -10, so they meet without overlapping
// inside the button's half height of 115.
MetaBuildButton& BuildBuildButton(engine::World& world, engine::Transform& canvas) {
  engine::Button& button =
      SceneKit::TranslatedButton(world, "BuildButton", canvas, "Meta.build", {0, -760}, {600, 230});
  Paint(button, BuildGreen, 64);
  // Looked up before the amount label is created, so the search cannot return the amount instead
  // of the caption.
  if (auto* caption = button.GetComponentInChildren<engine::Label>(true)) {
    Rect(*caption).SetAnchoredPosition({0, 45});
    Rect(*caption).SetSizeDelta({560, 110});
    caption->SetFontSize(72);
  }
  engine::Label& amount = SceneKit::Text(world, "MoneyAmount", button.transform(), "0", {0, -50});
  Rect(amount).SetSizeDelta({520, 80});
  amount.SetFontSize(56);
  amount.SetBold(true);
  amount.SetColor({1, 0.95f, 0.55f, 1});
  // The amount lies on top of the button; out of the hit test, it leaves presses there to the
  // button.
  amount.raycastTarget = false;
  auto& build = button.gameObject().AddComponent<MetaBuildButton>();
  build.button = &button;
  build.moneyAmount = &amount;
  return build;
}

}  // namespace

MetaScreen& MetaScreen::Build(engine::World& world) {
  engine::GameObject& host = world.CreateObject("MetaScreen");
  auto& screen = host.AddComponent<MetaScreen>();
  // Hidden before its contents are added, so nothing of the meta shows while it is being put
  // together. The host stays outside this child.
  engine::GameObject& meta = SceneKit::Hidden(world.CreateObject("Meta", &host.transform()));
  screen.screen = &meta;
  BuildCamera(world, meta.transform());
  auto& mgr = meta.AddComponent<MetaMgr>();
  screen.mgr = &mgr;

  engine::GameObject& canvasObject = world.CreateUIObject("MetaCanvas", &meta.transform());
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.sortingOrder = 5;
  mgr.thisCanvas = &canvas;
  engine::Label& title =
      SceneKit::TranslatedText(world, "Title", canvasObject.transform(), "Meta.title", {0, 1060});
  Rect(title).SetSizeDelta({900, 120});
  title.SetFontSize(76);
  title.SetBold(true);
  title.SetColor(Ink);
  engine::Button& back = SceneKit::TranslatedButton(world, "BackButton", canvasObject.transform(),
                                                    "Meta.back", {-400, 1220}, {340, 120});
  Paint(back, {0.92f, 0.36f, 0.30f, 1}, 48);
  screen.backButton = &back;
  // The second argument marks the screen as the listener's owner. OnDestroy removes by that same
  // owner, so the captured reference is not called after the screen is gone.
  back.onClick.AddListener([&screen] { screen.Close(); }, &screen);
  engine::Button& left =
      SceneKit::Button(world, "LeftButton", canvasObject.transform(), "\u25C0", {-480, -300}, {180, 180});
  Paint(left, ArrowBlue, 72);
  engine::Button& right =
      SceneKit::Button(world, "RightButton", canvasObject.transform(), "\u25B6", {480, -300}, {180, 180});
  Paint(right, ArrowBlue, 72);
  mgr.leftBtn = &left;
  mgr.rightBtn = &right;
  mgr.BuildButton = &BuildBuildButton(world, canvasObject.transform());

  const MetaLevelsBuild::Built built = MetaLevelsBuild::Build(world, meta.transform(), Place);
  mgr.levelsRoot = &built.levelsRoot;
  // One note serves twice, as the money template and as the start position, so moving it changes
  // both.
  mgr.moneyPrefab = &built.note;
  mgr.startPos = &built.note;
  mgr.particlePrefab = &built.effect;
  mgr.fireworkEffects = built.fireworks;
  mgr.openedRingPlacement = &built.ringPlacement;
  mgr.ringPrefab = &built.ring;
  mgr.transitionColors = MetaLevelsBuild::TypeColors();
  return screen;
}

void MetaScreen::Awake() { Agent = this; }

// While the meta is up it stays the only screen: the bar's main menu (which the build
// button's retirement opens) would bring the money room back underneath it.
void MetaScreen::LateUpdate() {
  if (!IsOpen()) return;
  shell::GameSystem* root = shell::GameSystem::Agent;
  if (!root || !root->MoneyRoomMgr || !root->MoneyRoomMgr->gameObject().activeSelf()) return;
  root->MoneyRoomMgr->gameObject().SetActive(false);
  // Reached just in a frame where the room was found active; otherwise the bar is left as it is.
  if (root->NavBarManager) root->NavBarManager->ShowNavBar(false);
}

void MetaScreen::OnDestroy() {
  if (backButton) backButton->onClick.RemoveListeners(this);
  // Cleared only while it still points here: a newer screen that registered itself in Awake stays
  // registered.
  if (Agent == this) Agent = nullptr;
}

// Can be called before every use: once the manager reports itself initialised, this does nothing.
void MetaScreen::EnsureStarted() {
  if (mgr && !mgr->IsInitialised()) mgr->Init();
}

// The child's active state is the only record of being open. A missing child reads as closed,
// which spares Close and LateUpdate a null check of their own.
bool MetaScreen::IsOpen() const { return screen && screen->activeSelf(); }

void MetaScreen::Open() {
  if (!screen || IsOpen()) return;
  shell::GameSystem* root = shell::GameSystem::Agent;
  // The room hides its own buttons while it counts up a new net worth; leaving it
  // then would stop the count with its buttons still hidden.
  if (root && root->MoneyRoomMgr && root->MoneyRoomMgr->IsUpdating()) return;
  // Feedback comes after the refusals above, so a press that opens nothing stays silent.
  shell::SceneServices::LightHaptic();
  shell::SceneServices::PlayButtonSound();
  // Started before the child is switched on, so the meta is set up by the time it is shown.
  EnsureStarted();
  if (root && root->NavBarManager) root->NavBarManager->ShowNavBar(false);
  if (root && root->MoneyRoomMgr) root->MoneyRoomMgr->gameObject().SetActive(false);
  screen->SetActive(true);
}

void MetaScreen::Close() {
  if (!IsOpen()) return;
  shell::SceneServices::PlayButtonSound();
  // Switched off before the room returns: from here IsOpen is false, so LateUpdate no longer turns
  // the room off again.
  screen->SetActive(false);
  shell::GameSystem* root = shell::GameSystem::Agent;
  if (root && root->MoneyRoomMgr) root->MoneyRoomMgr->gameObject().SetActive(true);
  if (root && root->NavBarManager) root->NavBarManager->ShowNavBar(true);
}

// Leaves the screen closed or open as it was. Init has to come before ReInit, also for a player
// who has not opened the meta yet.
void MetaScreen::OfferLastMatch(std::int64_t earned) {
  EnsureStarted();
  if (mgr) mgr->ReInit(earned);
}

}  // namespace progression::MetaLevel
