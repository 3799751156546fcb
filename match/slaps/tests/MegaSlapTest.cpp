/*
 * Plays one mega slap on a manually stepped world and checks its length, peak speed, number of
 * slaps and closing poses. The hand, body and camera values are read before the run because the
 * slap moves all three, and the closing checks compare against them.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "match/slaps/FinalCharacterMgr.h"
#include "match/slaps/MegaSlap.h"
#include "match/slaps/tests/SlapTableFixture.h"

namespace match::testing {
namespace {

using engine::Quaternion;

TEST_F(SlapTable, TheMegaSlapHitsFiveTimesAtOneAndAHalfSpeedAndComesBack) {
  engine::GameObject& characterObject = world->CreateObject("FinalCharacter");
  characterObject.transform().SetPosition({0.0f, -40.0f, 12.0f});
  characterObject.transform().SetLocalEulerAngles({0.0f, 170.0f, 0.0f});
  engine::GameObject& finale = world->CreateObject("FinalAnimation2", &characterObject.transform());
  finale.SetActive(false);
  FinalCharacterMgr& character = characterObject.AddComponent<FinalCharacterMgr>();
  // Slap levels count from 1 and this list from 0, so level 2 must switch on the entry at index 1.
  character.FinalAnimations = {nullptr, &finale};
  const Quaternion body = characterObject.transform().localRotation();
  const engine::Vector3 rest = human->HandInitialPosition();
  const Quaternion cameraBefore = Camera().rotation();
  const int rings = Plays(sounds->slapSound);
  float fastest = 0.0f;

  // The time scale is back at 1 when the routine ends, so its peak has to be sampled after each
  // frame.
  const float took = Run(*human, human->MegaSlapOpponent(character, 2), Dt,
                         [&] { fastest = std::max(fastest, engine::Time::timeScale()); });
  // 0.7 + 0.15 + 0.2 + 5 x 0.3 + 0.2 s of game time, a frame or so either side.
  EXPECT_NEAR(took, 2.75f, 3 * Dt * MegaSlap::kTimeScale);
  EXPECT_FLOAT_EQ(fastest, MegaSlap::kTimeScale);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Plays(sounds->slapSound) - rings, 5);
  EXPECT_TRUE(finale.activeSelf());  // the final animation of slap level 2
  EXPECT_LT((Hand(*human).position() - rest).magnitude(), 1e-3f);
  EXPECT_LT(Quaternion::Angle(characterObject.transform().localRotation(), body), 0.01f);
  EXPECT_NEAR(Quaternion::Angle(cameraBefore, Camera().rotation()), 30.0f, 0.5f);  // the turned view stays
}

}  // namespace
}  // namespace match::testing
