#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Transform;
class World;
}  // namespace engine
namespace shell {
class PartsPool;
}

namespace progression {

// The challenge list: numbered extra matches that open as the level grows,
// each with up to three stars and a best score. The list only reads them;
// the screens that run a challenge write them. The open button shows the
// overall completion and shines while an open challenge has no star.
class ChallengesMgr : public engine::Component {
 public:
  static inline ChallengesMgr* Agent = nullptr;
  static constexpr const char* StarsKey = "ChallengeStarsPref_";
  static constexpr const char* MaxScoreKey = "ChallengeMaxScorePref_";

  int ChallengesCnt = 10;
  engine::Ref<engine::Button> OpenChallengesMenu;
  engine::Ref<engine::Button> CloseChallengesMenu;
  engine::Ref<engine::Image> OpenButtonFiller;
  engine::Ref<engine::Label> OpenButtonCompletionText;
  engine::Ref<engine::GameObject> OpenButtonShine;
  engine::Ref<engine::GameObject> ChallengesMenu;
  engine::Ref<shell::PartsPool> challengesCotainers;

  // The manager with its menu (off) over the screens under `canvas`, and its
  // open button under `buttonParent`. The count comes from assets/challenges.json.
  static ChallengesMgr& Build(engine::World& world, engine::Transform& canvas,
                              engine::Transform& buttonParent);
  // The shipped count, or the default with the file's error logged.
  static int LoadCount();

  static bool IsChallengeOpened(int challengeId);
  static int GetChallengeStarsCnt(int challengeId);
  static void SetChallengeStarsCnt(int challengeId, int starsCnt);
  static std::int64_t GetChallengeMaxScore(int challengeId);
  static void SetChallengeMaxScore(int challengeId, std::int64_t value);
  float GetCompletionPart() const;
  int GetNonCompleteChallenges() const;
  static std::string CompletionText(float completion);

  void Init();
  void ShowChallengesMenu();
  void HideChallengesMenu();

  void Start() override;
  void OnDestroy() override;
  ~ChallengesMgr() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression
