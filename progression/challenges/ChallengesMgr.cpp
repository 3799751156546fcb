#include "progression/challenges/ChallengesMgr.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/LevelMgr.h"
#include "progression/challenges/ChallengeButtonContainer.h"
#include "progression/rules/ChallengeRules.h"
#include "shell/SceneKit.h"
#include "shell/SceneServices.h"
#include "shell/localisation/Localization.h"
#include "shell/pools/PartsPool.h"
#include "shell/saved/PlayerPrefsX.h"
#include "shell/saved/Stores.h"

namespace progression {
namespace {

using shell::SceneKit;

constexpr const char* Tag = "Challenges";
constexpr int MenuSortingOrder = 650;

engine::RectTransform& Rect(engine::Component& c) {
  return static_cast<engine::RectTransform&>(c.transform());
}

std::string Key(const char* prefix, int id) { return prefix + std::to_string(id); }

}  // namespace

int ChallengesMgr::LoadCount() {
  const auto text = engine::Resources::LoadText(ChallengeSettings::ResourceName);
  if (!text) {
    engine::Log::Error(text.error().message + "; the challenge list keeps its default", Tag);
    return ChallengeSettings{}.ChallengesCnt;
  }
  const auto settings = ChallengeSettings::Parse(text.value());
  if (!settings) {
    engine::Log::Error(settings.error().message + "; the challenge list keeps its default", Tag);
    return ChallengeSettings{}.ChallengesCnt;
  }
  return settings.value().ChallengesCnt;
}

ChallengesMgr& ChallengesMgr::Build(engine::World& world, engine::Transform& canvas,
                                    engine::Transform& buttonParent) {
  engine::Image& menu = SceneKit::Picture(world, "ChallengesMenu", canvas, {1242, 2688});
  menu.SetColor({0.16f, 0.2f, 0.42f, 1});
  auto& layer = menu.gameObject().AddComponent<engine::Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = MenuSortingOrder;
  // On an object of its own: the menu it hides is off most of the time.
  auto& mgr = world.CreateUIObject("ChallengesMgr", &canvas).AddComponent<ChallengesMgr>();
  mgr.ChallengesCnt = LoadCount();
  mgr.ChallengesMenu = &menu.gameObject();
  engine::Label& title =
      SceneKit::TranslatedText(world, "Title", menu.transform(), "Challenges.title", {0, 1100});
  Rect(title).SetSizeDelta({900, 140});
  title.SetFontSize(100);
  title.SetBold(true);
  title.raycastTarget = false;
  mgr.CloseChallengesMenu =
      &SceneKit::Button(world, "CloseButton", menu.transform(), "X", {520, 1180}, {130, 130});
  engine::GameObject& rows = world.CreateUIObject("Rows", &menu.transform());
  auto& pool = rows.AddComponent<shell::PartsPool>();
  pool.basePart = &ChallengeButtonContainer::BuildTemplate(world, rows.transform()).gameObject();
  mgr.challengesCotainers = &pool;

  engine::Button& open =
      SceneKit::TranslatedButton(world, "ChallengesButton", buttonParent, "Challenges.title", {}, {330, 130});
  if (auto* image = open.gameObject().GetComponent<engine::Image>()) image->SetColor({0.55f, 0.3f, 0.85f, 1});
  engine::Image& shine = SceneKit::Picture(world, "Shine", open.transform(), {350, 150});
  shine.SetColor({1, 0.9f, 0.3f, 0.45f});
  shine.raycastTarget = false;
  mgr.OpenButtonShine = &shine.gameObject();
  engine::Image& gaugeBack = SceneKit::Picture(world, "FillerBack", open.transform(), {290, 18});
  gaugeBack.SetColor({0.1f, 0.1f, 0.2f, 0.6f});
  gaugeBack.raycastTarget = false;
  Rect(gaugeBack).SetAnchoredPosition({0, -50});
  engine::Image& gauge = SceneKit::Picture(world, "Filler", gaugeBack.transform(), {290, 18});
  gauge.SetColor({1, 0.85f, 0.2f, 1});
  gauge.type = engine::ImageType::Filled;
  gauge.raycastTarget = false;
  mgr.OpenButtonFiller = &gauge;
  engine::Label& completion = SceneKit::Text(world, "Completion", open.transform(), "", {0, -92});
  Rect(completion).SetSizeDelta({330, 60});
  completion.SetFontSize(40);
  completion.raycastTarget = false;
  mgr.OpenButtonCompletionText = &completion;
  mgr.OpenChallengesMenu = &open;
  SceneKit::Hidden(menu.gameObject());
  return mgr;
}

bool ChallengesMgr::IsChallengeOpened(int challengeId) {
  return ChallengeRules::IsOpened(challengeId, match::LevelMgr::Current());
}

int ChallengesMgr::GetChallengeStarsCnt(int challengeId) {
  return std::clamp(shell::Prefs().GetInt(Key(StarsKey, challengeId), 0), 0, ChallengeRules::MaxStars);
}

void ChallengesMgr::SetChallengeStarsCnt(int challengeId, int starsCnt) {
  const int kept = std::max(shell::Prefs().GetInt(Key(StarsKey, challengeId), 0), starsCnt);
  // A refused write is the store's own failure notice to the player.
  shell::Prefs().SetInt(Key(StarsKey, challengeId), kept).IgnoreError();
}

std::int64_t ChallengesMgr::GetChallengeMaxScore(int challengeId) {
  return shell::PlayerPrefsX::GetLong(Key(MaxScoreKey, challengeId), 0);
}

void ChallengesMgr::SetChallengeMaxScore(int challengeId, std::int64_t value) {
  shell::PlayerPrefsX::SetLong(Key(MaxScoreKey, challengeId),
                               std::max(GetChallengeMaxScore(challengeId), value));
}

float ChallengesMgr::GetCompletionPart() const {
  std::vector<int> stars;
  for (int id = 1; id <= ChallengesCnt; ++id) stars.push_back(GetChallengeStarsCnt(id));
  return ChallengeRules::CompletionPart(stars);
}

int ChallengesMgr::GetNonCompleteChallenges() const {
  int count = 0;
  for (int id = 1; id <= ChallengesCnt; ++id)
    if (IsChallengeOpened(id) && GetChallengeStarsCnt(id) == 0) ++count;
  return count;
}

std::string ChallengesMgr::CompletionText(float completion) {
  std::string text = shell::Localization::GetTranslation("Challenges.complete");
  if (text.empty()) text = "{0}% complete";
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, engine::NumberFormat::ToString(completion * 100, "F1"));
  return text;
}

void ChallengesMgr::Init() {
  Agent = this;
  const float c = GetCompletionPart();
  if (OpenButtonFiller) OpenButtonFiller->SetFillAmount(ChallengeRules::ButtonFill(c));
  if (OpenButtonCompletionText) OpenButtonCompletionText->SetText(CompletionText(c));
  // The completion line follows a change of language at once.
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  shell::Localization::languageChanged.Subscribe(
      [this] {
        if (OpenButtonCompletionText) OpenButtonCompletionText->SetText(CompletionText(GetCompletionPart()));
      },
      this);
  if (OpenButtonShine) OpenButtonShine->SetActive(GetNonCompleteChallenges() > 0);
  if (ChallengesMenu) ChallengesMenu->SetActive(false);
}

void ChallengesMgr::Start() {
  const engine::Ref<ChallengesMgr> self(this);
  if (OpenChallengesMenu) {
    OpenChallengesMenu->onClick.RemoveListeners(this);
    OpenChallengesMenu->onClick.AddListener(
        [self] {
          if (self) self->ShowChallengesMenu();
        },
        this);
  }
  if (CloseChallengesMenu) {
    CloseChallengesMenu->onClick.RemoveListeners(this);
    CloseChallengesMenu->onClick.AddListener(
        [self] {
          if (self) self->HideChallengesMenu();
        },
        this);
  }
}

void ChallengesMgr::ShowChallengesMenu() {
  shell::SceneServices::LightHaptic();
  if (ChallengesMenu) ChallengesMenu->SetActive(true);
  if (!challengesCotainers) return;
  challengesCotainers->Init();
  for (int id = 1; id <= ChallengesCnt; ++id) {
    engine::GameObject* part = challengesCotainers->GetPart();
    if (!part) continue;
    // Two columns from the top.
    const float x = (id - 1) % 2 == 0 ? -280.0f : 280.0f;
    const float y = 850.0f - 210.0f * static_cast<float>((id - 1) / 2);
    static_cast<engine::RectTransform&>(part->transform()).SetAnchoredPosition({x, y});
    part->SetActive(true);
    if (auto* row = part->GetComponent<ChallengeButtonContainer>()) row->Init(id);
  }
}

void ChallengesMgr::HideChallengesMenu() {
  shell::SceneServices::LightHaptic();
  if (ChallengesMenu) ChallengesMenu->SetActive(false);
}

void ChallengesMgr::OnDestroy() {
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  if (Agent == this) Agent = nullptr;
}

ChallengesMgr::~ChallengesMgr() {
  shell::Localization::languageChanged.UnsubscribeOwner(this);
  if (Agent == this) Agent = nullptr;
}

void ChallengesMgr::RemapReferences(const engine::CloneMap& map) {
  map.Remap(OpenChallengesMenu);
  map.Remap(CloseChallengesMenu);
  map.Remap(OpenButtonFiller);
  map.Remap(OpenButtonCompletionText);
  map.Remap(OpenButtonShine);
  map.Remap(ChallengesMenu);
  map.Remap(challengesCotainers);
}

}  // namespace progression
