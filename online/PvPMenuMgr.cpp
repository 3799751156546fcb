#include "online/PvPMenuMgr.h"

#include "engine/math/Random.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RoutineWaits.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "online/CountDown.h"
#include "online/PvPMgr.h"
#include "online/rules/PvPRules.h"
#include "platform/Reachability.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"

namespace online {

namespace {

std::string LevelText(int level) {
  return engine::TextFormat::Format(shell::SceneServices::Translate("pvp.level"), level);
}

engine::RectTransform& Rect(engine::Component& component) {
  return static_cast<engine::RectTransform&>(component.transform());
}

}  // namespace

void PVPPrePagePlayerContainer::InitPartial(int level) {
  if (playerNameOutput) playerNameOutput->gameObject().SetActive(false);
  if (levelOutput) levelOutput->SetText(LevelText(level));
}

void PVPPrePagePlayerContainer::InitFull(int level, const std::string& name) {
  if (playerNameOutput) {
    playerNameOutput->gameObject().SetActive(true);
    playerNameOutput->SetText(name);
  }
  if (levelOutput) levelOutput->SetText(LevelText(level));
}

void PVPPrePagePlayerContainer::RemapReferences(const engine::CloneMap& map) {
  map.Remap(playerNameOutput);
  map.Remap(levelOutput);
}

void PvPMenuMgr::Awake() {
  const engine::Ref<PvPMenuMgr> self(this);
  if (CloseButton)
    CloseButton->onClick.AddListener([self] {
      if (self) self->HandleClose();
    });
  if (PlayButton)
    PlayButton->onClick.AddListener([self] {
      if (self) self->HandlePlay();
    });
}

void PvPMenuMgr::Init() {
  if (container) container->SetActive(false);
}

void PvPMenuMgr::Show() {
  if (container) container->SetActive(true);
  if (closeButtonContainer) closeButtonContainer->SetActive(true);
  ShowPreGame();
  if (noInternetPlaceholder) noInternetPlaceholder->SetActive(!platform::Reachability::IsReachable());
}

void PvPMenuMgr::ShowPreGame() {
  if (PreGameMenu) PreGameMenu->SetActive(true);
  if (countDown) countDown->gameObject().SetActive(false);
  PlaceSlide(0);
  if (vsText) vsText->SetColor({1, 1, 1, 0});
  if (playerContainer) playerContainer->InitPartial(match::LevelMgr::Current());
  if (opponentContainer)
    opponentContainer->InitFull(PvPMgr::GetOpponentLevel(),
                                PvPMgr::Agent ? PvPMgr::Agent->GetOpponentName() : "PLAYER");
  if (PlayButton) PlayButton->gameObject().SetActive(true);
  if (PlayerNameInput) {
    PlayerNameInput->gameObject().SetActive(true);
    PlayerNameInput->SetTextWithoutNotify(PvPMgr::GetPlayerName());
  }
}

void PvPMenuMgr::PlaceSlide(float t) {
  const PanelSlide slide = SlideAt(t);
  if (playerContainer) Rect(*playerContainer).SetAnchoredPosition({0, slide.playerY});
  if (opponentContainer) Rect(*opponentContainer).SetAnchoredPosition({0, slide.opponentY});
  if (vsText) vsText->SetColor({1, 1, 1, slide.vsAlpha});
}

void PvPMenuMgr::Update() {
  if (noInternetPlaceholder) noInternetPlaceholder->SetActive(!platform::Reachability::IsReachable());
  if (!PlayerNameInput) return;
  const std::string shown = NameFieldText(PlayerNameInput->text());
  if (shown != PlayerNameInput->text()) PlayerNameInput->SetTextWithoutNotify(shown);
}

void PvPMenuMgr::HandleClose() {
  shell::SceneServices::LightHaptic();
  shell::SceneServices::PlayButtonSound();
  StopRoutine(_play);
  if (container) container->SetActive(false);
}

void PvPMenuMgr::HandlePlay() {
  shell::SceneServices::LightHaptic();
  shell::SceneServices::PlayButtonSound();
  if (closeButtonContainer) closeButtonContainer->SetActive(false);
  if (PlayButton) PlayButton->gameObject().SetActive(false);
  if (PlayerNameInput) {
    PvPMgr::SetPlayerName(NameFieldText(PlayerNameInput->text()));
    PlayerNameInput->gameObject().SetActive(false);
  }
  if (playerContainer) playerContainer->InitFull(match::LevelMgr::Current(), PvPMgr::GetPlayerName());
  if (countDown) {
    countDown->gameObject().SetActive(true);
    countDown->StartCountdown();
  }
  StopRoutine(_play);
  _play = StartRoutine(PlayRoutine());
}

engine::Routine PvPMenuMgr::PlayRoutine() {
  co_await engine::Wait(engine::Random::Range(1.0f, 2.0f));
  float t = 0;
  while (t < 1) {
    t += 2 * engine::Time::deltaTime();
    PlaceSlide(t);
    co_await engine::NextFrame();
  }
  PlaceSlide(1);
  shell::SceneServices::LightHaptic();
  co_await engine::Wait(engine::Random::Range(1.0f, 2.0f));
  shell::SceneServices::LightHaptic();
  Init();
}

void PvPMenuMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(container);
  map.Remap(closeButtonContainer);
  map.Remap(CloseButton);
  map.Remap(noInternetPlaceholder);
  map.Remap(PreGameMenu);
  map.Remap(playerContainer);
  map.Remap(opponentContainer);
  map.Remap(vsText);
  map.Remap(PlayButton);
  map.Remap(PlayerNameInput);
  map.Remap(countDown);
}

namespace {

using shell::SceneKit;

PVPPrePagePlayerContainer& Panel(engine::World& world, const char* name, engine::Transform& parent,
                                 engine::Color color) {
  engine::Image& back = SceneKit::Picture(world, name, parent, {800, 300});
  back.SetColor(color);
  auto& panel = back.gameObject().AddComponent<PVPPrePagePlayerContainer>();
  engine::Label& player = SceneKit::Text(world, "Name", back.transform(), "", {0, 60});
  Rect(player).SetSizeDelta({800, 120});
  player.SetFontSize(80);
  player.SetBold(true);
  player.SetColor(engine::Color::white());
  engine::Label& level = SceneKit::Text(world, "Level", back.transform(), "", {0, -80});
  Rect(level).SetSizeDelta({800, 90});
  level.SetFontSize(56);
  level.SetColor(engine::Color::white());
  panel.playerNameOutput = &player;
  panel.levelOutput = &level;
  return panel;
}

}  // namespace

PvPMenuMgr& PvPMenuMgr::Build(engine::World& world, engine::Transform& canvas) {
  engine::Image& page = SceneKit::Picture(world, "PvPMenuMgr", canvas, {1242, 2688});
  page.SetColor({0.10f, 0.14f, 0.26f, 0.96f});
  engine::GameObject& pageObject = SceneKit::Hidden(page.gameObject());
  auto& mgr = pageObject.AddComponent<PvPMenuMgr>();
  mgr.container = &pageObject;
  engine::GameObject& pre = SceneKit::Panel(world, "PreGameMenu", page.transform(), {1242, 2688});
  mgr.PreGameMenu = &pre;
  // The panels slide in the board's own frame: the player's at 0 rising to 100, the
  // opponent's falling from 1800 to 900; the frame sits low so both stay on screen.
  engine::GameObject& lane = SceneKit::Panel(world, "Lane", pre.transform(), {1242, 2000});
  static_cast<engine::RectTransform&>(lane.transform()).SetAnchoredPosition({0, -700});
  mgr.playerContainer = &Panel(world, "PlayerContainer", lane.transform(), {0.20f, 0.50f, 0.85f, 1});
  mgr.opponentContainer = &Panel(world, "OpponentContainer", lane.transform(), {0.80f, 0.28f, 0.26f, 1});
  engine::Label& vs = SceneKit::Text(world, "VsText", lane.transform(), "VS", {0, 500});
  Rect(vs).SetSizeDelta({300, 160});
  vs.SetFontSize(120);
  vs.SetBold(true);
  mgr.vsText = &vs;
  engine::Image& field = SceneKit::Picture(world, "NameField", pre.transform(), {700, 130});
  Rect(field).SetAnchoredPosition({0, -980});
  field.SetColor(engine::Color::white());
  auto& input = field.gameObject().AddComponent<engine::InputField>();
  engine::Label& typed = SceneKit::Text(world, "Text", field.transform(), "");
  Rect(typed).SetSizeDelta({660, 120});
  typed.SetFontSize(70);
  typed.SetColor({0.1f, 0.1f, 0.2f, 1});
  input.textComponent = &typed;
  mgr.PlayerNameInput = &input;
  engine::Button& play =
      SceneKit::TranslatedButton(world, "PlayButton", pre.transform(), "pvp.play", {0, -1150}, {520, 150});
  play.GetComponent<engine::Image>()->SetColor({0.20f, 0.68f, 0.36f, 1});
  mgr.PlayButton = &play;
  // The countdown fills the open middle of the page, above where the opponent's panel stops.
  engine::Label& number = SceneKit::Text(world, "CountDown", pre.transform(), "", {0, 560});
  Rect(number).SetSizeDelta({300, 220});
  number.SetFontSize(180);
  number.SetBold(true);
  number.SetColor(engine::Color::white());
  SceneKit::Hidden(number.gameObject());
  mgr.countDown = &number.gameObject().AddComponent<CountDown>();
  engine::GameObject& close = SceneKit::Panel(world, "CloseButtonContainer", page.transform(), {200, 200});
  static_cast<engine::RectTransform&>(close.transform()).SetAnchoredPosition({480, 1180});
  mgr.closeButtonContainer = &close;
  engine::Button& closeButton =
      SceneKit::Button(world, "CloseButton", close.transform(), "X", {}, {150, 150});
  closeButton.GetComponent<engine::Image>()->SetColor({0.80f, 0.28f, 0.26f, 1});
  mgr.CloseButton = &closeButton;
  engine::Label& offline = SceneKit::TranslatedText(world, "NoInternetPlaceholder", page.transform(),
                                                    "pvp.no_internet", {0, 1000});
  Rect(offline).SetSizeDelta({900, 100});
  offline.SetColor({0.98f, 0.76f, 0.18f, 1});
  mgr.noInternetPlaceholder = &offline.gameObject();
  return mgr;
}

}  // namespace online
