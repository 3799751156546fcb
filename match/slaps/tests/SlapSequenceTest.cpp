/*
 * Plays the slap routines frame by frame and checks when their callbacks and sounds come, how far
 * the hand, body and camera travel, and whether they return. Each test reads poses and play counts
 * first, hands a routine to Run, samples peaks in the per-frame callback, and compares once the
 * routine has ended. Sounds are judged by the rise in their play counts, since the counts carry
 * over within a test. The last test calls the voice methods directly, without a routine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/testing/ExpectNear.h"
#include "match/slaps/tests/SlapTableFixture.h"

namespace match::testing {
namespace {

using engine::ExpectNear;
using engine::Quaternion;
using engine::Vector3;

// Where everything a slap moves stood before it.
struct Poses {
  Vector3 hand;
  Quaternion handRotation;
  Quaternion body;
  Vector3 camera;
  Quaternion cameraRotation;
};

// Adds pose snapshots and sound timing to the table fixture; each test gets its own freshly built
// table.
class SlapSequences : public SlapTable {
 protected:
  // Takes the human's hand and the bot's body, so a snapshot suits slaps dealt by the human.
  // Positions are in world space, rotations relative to the parent.
  Poses Now() const {
    return {Hand(*human).position(), Hand(*human).localRotation(), Body(*bot).localRotation(),
            Camera().position(), Camera().localRotation()};
  }
  static void ExpectSame(Quaternion a, Quaternion b, const char* what) {
    EXPECT_NEAR(Quaternion::Angle(a, b), 0.0f, 1e-3f) << what;
  }
  // The game time of the first play of `source` during a run, -1 if none.
  struct FirstPlay {
    const shell::SoundsMgr::Source* source;
    int before = 0;
    float at = -1.0f;
    void Check(float now) {
      // Only the first rise above `before` is stored, because `at` is no longer negative
      // afterwards. The time is that of the frame that showed the rise, so it can be late by up to
      // a frame.
      if (at < 0.0f && (*source)->playCount() > before) at = now;
    }
  };
};

TEST_F(SlapSequences, ThePlayerRetakingTheLeadLooksUpSlapsOnceAndComesBack) {
  const Poses before = Now();
  const Vector3 origin = Body(*bot).position();
  const float start = engine::Time::time();
  std::vector<float> callbacks;
  float cameraTurnAtCallback = -1.0f;
  Quaternion handAtCallback;
  float cameraMaxTurn = 0.0f;
  float bodyMaxTurn = 0.0f;
  // Starts far above any real distance so that the first frame replaces it. The closing check then
  // needs just one frame with the hand almost exactly on the point.
  float nearestToFollowThrough = 1e9f;
  FirstPlay slap{&sounds->slapSound, Plays(sounds->slapSound)};

  // The phases end at 0.35, 0.5, 0.6, 0.75 and 1.15 s. The callback belongs to the end of the
  // approach at 0.35 s, and the slap sound to 0.6 + 0.045 = 0.645 s.
  const float took = Run(
      *human,
      human->SlapOpponent(*bot,
                          [&] {
                            callbacks.push_back(engine::Time::time() - start);
                            cameraTurnAtCallback =
                                Quaternion::Angle(before.cameraRotation, Camera().localRotation());
                            handAtCallback = Hand(*human).localRotation();
                          }),
      Dt, [&] {
        const float now = engine::Time::time() - start;
        slap.Check(now);
        cameraMaxTurn =
            std::max(cameraMaxTurn, Quaternion::Angle(before.cameraRotation, Camera().localRotation()));
        bodyMaxTurn = std::max(bodyMaxTurn, Quaternion::Angle(before.body, Body(*bot).localRotation()));
        nearestToFollowThrough = std::min(
            nearestToFollowThrough, Vector3::Distance(Hand(*human).position(), origin + Vector3{-7, 41, -5}));
        ExpectNear(Camera().position(), before.camera, 1e-4f, "the camera does not move");
      });

  // 0.35 approach + 0.15 pause + 0.1 wind-up + 0.15 hit + 0.4 return.
  EXPECT_NEAR(took, 1.15f, 2.5f * Dt);
  ASSERT_EQ(callbacks.size(), 1u);
  EXPECT_NEAR(callbacks[0], 0.35f, 1.5f * Dt);
  // The camera has its full 35 degrees by the end of the approach. The equal maximum below shows
  // that it never turns further in the later phases.
  EXPECT_NEAR(cameraTurnAtCallback, 35.0f, 1e-2f);
  ExpectSame(handAtCallback, Quaternion::Euler(-10, 10, -90), "the hand is turned for the slap");
  EXPECT_NEAR(cameraMaxTurn, 35.0f, 1e-2f);
  // The sound comes 30 % into the hit that starts at 0.6 s.
  EXPECT_EQ(Plays(sounds->slapSound), slap.before + 1);
  EXPECT_NEAR(slap.at, 0.6f + 0.3f * 0.15f, 1.5f * Dt);
  EXPECT_NEAR(bodyMaxTurn, 5.0f, 0.05f);
  EXPECT_LT(nearestToFollowThrough, 1e-3f);

  ExpectNear(Hand(*human).position(), before.hand, 1e-5f, "hand back");
  ExpectSame(Hand(*human).localRotation(), before.handRotation, "hand turned back");
  ExpectSame(Body(*bot).localRotation(), before.body, "body back");
  ExpectNear(Camera().position(), before.camera, 1e-5f, "camera back");
  ExpectSame(Camera().localRotation(), before.cameraRotation, "camera turned back");
}

TEST_F(SlapSequences, TheBotTakingTheCrownSlidesTheCameraAsideWithoutTurningIt) {
  const Vector3 handRest = Hand(*bot).position();
  const Quaternion handRestRotation = Hand(*bot).localRotation();
  const Vector3 cameraStart = Camera().position();
  const Quaternion cameraRotation = Camera().localRotation();
  // The human's seat is built without a body, so the target point is measured from the avatar's
  // own transform instead of through Body().
  const Vector3 origin = human->PlayerAvatar->transform().position();
  float cameraMaxShift = 0.0f;
  float nearestToPreSlap = 1e9f;
  bool cameraTurned = false;
  // Becomes true if the camera has moved in x on a frame earlier than about 0.628 s, which is the
  // sound's moment at 0.645 s less one frame of slack.
  bool shiftedAtMidHit = false;
  const float start = engine::Time::time();

  // The empty callback shows that the slap also plays through when nobody waits for the hit.
  const float took = Run(*bot, bot->SlapOpponent(*human, {}), Dt, [&] {
    const Vector3 shift = Camera().position() - cameraStart;
    cameraMaxShift = std::max(cameraMaxShift, shift.x);
    EXPECT_NEAR(shift.y, 0.0f, 1e-4f);
    EXPECT_NEAR(shift.z, 0.0f, 1e-4f);
    cameraTurned |= Quaternion::Angle(cameraRotation, Camera().localRotation()) > 1e-3f;
    // Before the hit's last 70 % the camera stays.
    if (engine::Time::time() - start < 0.6f + 0.3f * 0.15f - Dt) shiftedAtMidHit |= shift.x > 1e-4f;
    nearestToPreSlap =
        std::min(nearestToPreSlap, Vector3::Distance(Hand(*bot).position(), origin + Vector3{-3, 41, 5}));
  });

  EXPECT_NEAR(took, 1.15f, 2.5f * Dt);
  EXPECT_FALSE(cameraTurned);
  EXPECT_FALSE(shiftedAtMidHit);
  EXPECT_NEAR(cameraMaxShift, 1.5f, 1e-4f);
  EXPECT_LT(nearestToPreSlap, 0.2f);
  ExpectNear(Camera().position(), cameraStart, 1e-5f, "camera back");
  ExpectNear(Hand(*bot).position(), handRest, 1e-5f, "hand back");
  ExpectSame(Hand(*bot).localRotation(), handRestRotation, "hand turned back");
}

TEST_F(SlapSequences, TheThreeHitSlapRingsThreeTimesThenShakesWithItsVoice) {
  const Poses before = Now();
  const float start = engine::Time::time();
  std::vector<float> callbacks;
  std::vector<float> slapTimes;
  int slaps = Plays(sounds->slapSound);
  FirstPlay voice{&sounds->afterSlap3Sound, Plays(sounds->afterSlap3Sound)};
  // The bot's figure is male, so this count must stay the same while the other voice rises by one.
  const int femaleVoice = Plays(sounds->afterSlap3FemaleSound);

  const float took = Run(
      *human, human->Slap3OpponentInGame(*bot, [&] { callbacks.push_back(engine::Time::time() - start); }),
      Dt, [&] {
        const float now = engine::Time::time() - start;
        // Adds at most one time per frame, however many plays that frame brought. Three entries
        // therefore mean that the slaps rang on three different frames.
        if (Plays(sounds->slapSound) > slaps) slapTimes.push_back(now);
        slaps = Plays(sounds->slapSound);
        voice.Check(now);
      });

  // 0.7 + 0.15 + 0.2, three hits of 0.3, 0.8 back, 1.5 until the shake stops.
  EXPECT_NEAR(took, 4.25f, 3.5f * Dt);
  ASSERT_EQ(callbacks.size(), 1u);
  EXPECT_NEAR(callbacks[0], 0.7f, 1.5f * Dt);
  ASSERT_EQ(slapTimes.size(), 3u);
  // The hits start at 1.05, 1.35 and 1.65 s, and each rings 30 % in, which is 0.09 s of its 0.3 s.
  // The expected times are 1.14, 1.44 and 1.74 s.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(slapTimes[static_cast<std::size_t>(i)], 1.05f + 0.3f * static_cast<float>(i) + 0.09f,
                2.5f * Dt)
        << i;
  // The voice starts as the third hit ends, at 1.05 + 3 x 0.3 = 1.95 s, before the hand goes back.
  EXPECT_NEAR(voice.at, 1.95f, 2.5f * Dt);
  EXPECT_EQ(Plays(sounds->afterSlap3Sound), voice.before + 1);
  EXPECT_EQ(Plays(sounds->afterSlap3FemaleSound), femaleVoice);
  EXPECT_FLOAT_EQ(bot->PlayerAvatar->Redness(), 0.1f);

  ExpectNear(Hand(*human).position(), before.hand, 1e-5f, "hand back");
  ExpectSame(Body(*bot).localRotation(), before.body, "body back");
  ExpectSame(Camera().localRotation(), before.cameraRotation, "camera turned back");
}

TEST_F(SlapSequences, TheThreeHitSlapFromTheBotsSideDoesNothing) {
  const Vector3 handRest = Hand(*bot).position();
  const int slaps = Plays(sounds->slapSound);
  int callbacks = 0;
  const float took = Run(*bot, bot->Slap3OpponentInGame(*human, [&] { ++callbacks; }));
  // Exactly zero is right here: the routine ends as it is started, so Run never steps the world
  // and no game time passes.
  EXPECT_EQ(took, 0.0f);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(Plays(sounds->slapSound), slaps);
  ExpectNear(Hand(*bot).position(), handRest, 0.0f, "hand unmoved");
}

TEST_F(SlapSequences, SlowFramesKeepTheDurationsTheHitsAndTheEndPoses) {
  // Taken once for all three frame lengths, so a small error left by one run would add to the next
  // and show up in the later comparisons.
  const Poses before = Now();
  // With frames of 0.5 s a single step is longer than a whole 0.3 s hit and jumps over its sound
  // point. The slap must still ring three times and the callback must still come once.
  for (const float dt : {0.1f, 0.25f, 0.5f}) {
    const int slaps = Plays(sounds->slapSound);
    int callbacks = 0;
    const float took = Run(*human, human->Slap3OpponentInGame(*bot, [&] { ++callbacks; }), dt);
    // Every phase and pause overruns by less than a frame.
    EXPECT_GE(took, 4.25f - 1e-3f) << dt;
    // The sequence has eight timed parts: three before the hits, three hits, the return and the
    // shake. Nine frames of slack cover an overrun in each; at 0.5 s the limit is 4.25 + 4.5 =
    // 8.75 s.
    EXPECT_LE(took, 4.25f + 9.0f * dt) << dt;
    EXPECT_EQ(callbacks, 1) << dt;
    EXPECT_EQ(Plays(sounds->slapSound), slaps + 3) << dt;
    ExpectNear(Hand(*human).position(), before.hand, 1e-5f, "hand back");
    ExpectSame(Body(*bot).localRotation(), before.body, "body back");
    ExpectSame(Camera().localRotation(), before.cameraRotation, "camera back");
  }
}

TEST_F(SlapSequences, ThePostWinSlapsHitTheirCountEndOnTheirVoiceAndKeepTheView) {
  struct Case {
    int kind;
    int hits;
    const shell::SoundsMgr::Source* voice;
  };
  const Case cases[] = {{1, 1, &sounds->afterSlap1Sound},
                        {2, 2, &sounds->afterSlap2Sound},
                        {3, 3, &sounds->afterSlap3Sound},
                        {4, 5, &sounds->afterSlap4Sound}};
  for (const Case& c : cases) {
    const Poses before = Now();
    const int slaps = Plays(sounds->slapSound);
    const int voices = Plays(*c.voice);
    // Creating the routine here does not count towards the time, as Run reads the clock itself
    // just before starting it.
    engine::Routine routine = c.kind == 1   ? human->Slap1Opponent(*bot)
                              : c.kind == 2 ? human->Slap2Opponent(*bot)
                              : c.kind == 3 ? human->Slap3Opponent(*bot)
                                            : human->Slap4Opponent(*bot);
    const float took = Run(*human, std::move(routine));
    // One hit gives 2.15 s and the five hits of kind 4 give 3.35 s. Unlike the in-game slap of
    // three hits, there is no 1.5 s of shaking after the return.
    EXPECT_NEAR(took, 0.7f + 0.15f + 0.2f + 0.3f * static_cast<float>(c.hits) + 0.8f, 3.5f * Dt) << c.kind;
    EXPECT_EQ(Plays(sounds->slapSound), slaps + c.hits) << c.kind;
    EXPECT_EQ(Plays(*c.voice), voices + 1) << c.kind;
    ExpectNear(Hand(*human).position(), before.hand, 1e-5f, "hand back");
    ExpectSame(Body(*bot).localRotation(), before.body, "body back");
    // The view stays turned 10 degrees up at the beaten figure.
    EXPECT_NEAR(Quaternion::Angle(before.cameraRotation, Camera().localRotation()), 10.0f, 1e-2f) << c.kind;
    // The slap leaves the camera turned, so it is put back by hand; otherwise the next case would
    // start from a view already 10 degrees up.
    Camera().SetLocalRotation(before.cameraRotation);
  }
  // None of them from the bot's side.
  const int slaps = Plays(sounds->slapSound);
  EXPECT_EQ(Run(*bot, bot->Slap4Opponent(*human)), 0.0f);
  EXPECT_EQ(Plays(sounds->slapSound), slaps);
}

// A figure whose sex the test chooses.
struct Figure {
  bool female = false;
  bool IsFemale() const { return female; }
};

TEST_F(SlapSequences, TheAfterSlapVoicesFollowTheSlappedFiguresSex) {
  const Figure male{false};
  const Figure female{true};
  // With no figure at all, the voices must be the male ones.
  const Figure* none = nullptr;
  struct Case {
    const Figure* figure;
    const shell::SoundsMgr::Source* second;
    const shell::SoundsMgr::Source* third;
  };
  const Case cases[] = {{&male, &sounds->afterSlap2Sound, &sounds->afterSlap3Sound},
                        {&female, &sounds->afterSlap2FemaleSound, &sounds->afterSlap3FemaleSound},
                        {none, &sounds->afterSlap2Sound, &sounds->afterSlap3Sound}};
  for (const Case& c : cases) {
    const int second = Plays(*c.second);
    const int third = Plays(*c.third);
    // The sum over all four voices must rise by exactly two. That catches a voice of the other sex
    // ringing along with the right one, which the two single counts would miss.
    const int all = Plays(sounds->afterSlap2Sound) + Plays(sounds->afterSlap2FemaleSound) +
                    Plays(sounds->afterSlap3Sound) + Plays(sounds->afterSlap3FemaleSound);
    sounds->PlayAfterSlap2Sound(c.figure);
    sounds->PlayAfterSlap3Sound(c.figure);
    EXPECT_EQ(Plays(*c.second), second + 1);
    EXPECT_EQ(Plays(*c.third), third + 1);
    EXPECT_EQ(Plays(sounds->afterSlap2Sound) + Plays(sounds->afterSlap2FemaleSound) +
                  Plays(sounds->afterSlap3Sound) + Plays(sounds->afterSlap3FemaleSound),
              all + 2);
  }
}

}  // namespace
}  // namespace match::testing
