/*
 * Checks a seated figure's face, skin, body and right hand by building real avatars in a fresh
 * world and stepping it at a fixed rate. Most tests give the figure an order, run the world for a
 * known time and compare blend shape weights, colours, animator flags or transforms with values
 * worked out by hand. Flags can be read straight after a call, while poses and fades need at least
 * one step first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/LogCapture.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/testing/ExpectNear.h"
#include "match/avatar/AvatarEmote.h"
#include "match/avatar/PlayerAvatar.h"
#include "match/avatar/PlayerRightHand.h"

namespace match {
namespace {

constexpr float Dt = 1.0f / 60.0f;

// Gives each test its own world, so figures and particles of one test cannot be found by another.
class Figure : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::World>();
    scope.emplace(*world);
  }
  // The scope was opened on the world, so it has to close before the world is destroyed.
  void TearDown() override {
    scope.reset();
    world.reset();
  }
  // Steps whole frames, rounding up: 0.08 s takes five steps, or 0.083 s. The small margin keeps
  // float error in the sum from adding a step, so 0.1 s is six steps and not seven.
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += Dt) world->Step(Dt);
  }
  PlayerAvatar& Bot() {
    PlayerAvatar& avatar = PlayerAvatar::Build(*world, nullptr, "BotAvatar", true);
    avatar.InitBotPlayer();
    return avatar;
  }

  std::unique_ptr<engine::World> world;
  // Declared after the world so that it is also destroyed first if the members are torn down
  // without TearDown.
  std::optional<engine::World::Scope> scope;
};

// ---- face ----------------------------------------------------------------------

TEST_F(Figure, ASlappedCheekRisesMeetsItsFadingGoalAndFollowsItDown) {
  PlayerAvatar& bot = Bot();
  world->Step(Dt);  // the face starts
  AvatarEmote* face = bot.Emote();
  ASSERT_NE(face, nullptr);
  face->AnimateSlapLeft();
  // The weight climbs at 500/s while the goal fades from 100 at 66.7/s: they
  // meet at 100 / 566.7 s = 0.176 s, near 88; anger meets its goal (fading
  // at 40/s) at 0.185 s, near 93.
  Run(0.1f);
  // Six steps at 500/s, still well below the fading goal.
  EXPECT_NEAR(face->SlapLeftWeight(), 50.0f, 1.0f);
  Run(0.08f);
  // Eleven steps in all, 0.183 s: the cheek has just met its goal, which by then is 100 - 66.7 x
  // 0.183 = 87.8.
  EXPECT_NEAR(face->SlapLeftWeight(), 88.0f, 1.5f);
  Run(0.01f);
  EXPECT_NEAR(face->AngryWeight(), 92.5f, 1.5f);
  EXPECT_FLOAT_EQ(face->SlapRightWeight(), 0.0f);
  Run(1.0f);  // 1.19 s: the cheek follows the goal down
  EXPECT_NEAR(face->SlapLeftWeight(), 100.0f - 66.7f * 1.19f, 1.5f);
  Run(0.35f);
  // 93 steps make 1.55 s, past the 1.5 s in which the cheek's goal fades out. Anger fades at 40/s
  // and still has about 38 left, so it needs the further second below.
  EXPECT_FLOAT_EQ(face->SlapLeftWeight(), 0.0f);
  EXPECT_GT(face->AngryWeight(), 0.0f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(face->AngryWeight(), 0.0f);
}

TEST_F(Figure, AMirroredHeadTakesASlapFromTheLeftOnItsRightShape) {
  for (const char* bodyName : {"MaleBody", "FemaleBody"}) {
    SCOPED_TRACE(bodyName);
    PlayerAvatar& bot = Bot();
    // The name decides which side is used, and it is set before the first step, when the face
    // starts.
    bot.body->SetName(bodyName);
    world->Step(Dt);
    bot.Emote()->AnimateSlapLeft();
    Run(0.1f);
    const auto& mesh = *bot.head->sharedMesh();
    const float left = bot.head->GetBlendShapeWeight(mesh.GetBlendShapeIndex(AvatarEmote::SlapLeftShape));
    const float right = bot.head->GetBlendShapeWeight(mesh.GetBlendShapeIndex(AvatarEmote::SlapRightShape));
    const bool male = bodyName[0] == 'M';
    // After 0.1 s the struck shape is near 50, so 40 leaves room for the step size while the other
    // shape must stay at exactly zero.
    EXPECT_GT(male ? left : right, 40.0f);
    EXPECT_FLOAT_EQ(male ? right : left, 0.0f);
    EXPECT_EQ(bot.IsFemale(), !male);
  }
}

TEST_F(Figure, RednessBuildsOnTheColourTheHeadAlreadyHas) {
  PlayerAvatar& bot = Bot();
  // Gives the head a known colour that is not red, so that each channel has some way to go.
  bot.SetHandsMaterial(PlayerAvatar::DefaultHandsMaterial(), {0.8f, 0.6f, 0.5f, 1.0f}, true);
  world->Step(Dt);
  bot.AnimateRedness(0.05f);
  // Lets the change finish, so the next call starts from a settled colour and the products below
  // hold.
  Run(0.4f);
  // One call: 5 % of the way to red.
  const engine::Color once = bot.head->material().color();
  EXPECT_NEAR(once.r, 0.8f + 0.2f * 0.05f, 1e-4f);
  EXPECT_NEAR(once.g, 0.6f * 0.95f, 1e-4f);
  for (int i = 0; i < 2; ++i) {
    bot.AnimateRedness(0.05f);
    Run(0.4f);
  }
  // Three calls: each from the colour before it, 0.95^3 of the green left.
  EXPECT_NEAR(bot.head->material().color().g, 0.6f * 0.95f * 0.95f * 0.95f, 1e-4f);
  EXPECT_NEAR(bot.head->material().color().b, 0.5f * 0.95f * 0.95f * 0.95f, 1e-4f);
}

// ---- skin --------------------------------------------------------------------

TEST(NailColor, MovesTheSkinAFifthOfAUnitTowardWhite) {
  struct Case {
    engine::Color skin;
    engine::Color nails;
  };
  // The skin moves 0.2 along the straight line to white, so each channel gets its share of the
  // 0.2: here 0.2 x 0.5 / 0.866 = 0.115, giving about 0.615. Skin nearer to white than 0.2 ends at
  // white itself, and white skin has no distance to divide by.
  const float grey = 0.5f + 0.2f * 0.5f / 0.8660254f;  // distance sqrt(3 x 0.25)
  const Case cases[] = {
      {{0.5f, 0.5f, 0.5f, 1.0f}, {grey, grey, grey, 1.0f}},
      {{1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.2f / 1.4142136f, 0.2f / 1.4142136f, 1.0f}},
      {{0.9f, 0.9f, 0.9f, 1.0f}, engine::Color::white()},  // 0.17 from white
      {{0.9f, 0.9f, 1.0f, 0.9f}, engine::Color::white()},  // 0.17, alpha counts
      {engine::Color::white(), engine::Color::white()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerAvatar::NailColor(c.skin), c.nails) << c.skin.r << " " << c.skin.a;
}

TEST_F(Figure, HandsAndSkinTakeTheSeatsColourWithoutTouchingTheSharedMaterial) {
  PlayerAvatar& human = PlayerAvatar::Build(*world, nullptr, "HumanAvatar", false);
  human.InitMainPlayer();
  auto skin = engine::Material::Create("Tan");
  const engine::Color tan{0.6f, 0.4f, 0.3f, 1.0f};
  engine::LogCapture log;
  human.SetHandsMaterial(skin, tan, false);
  EXPECT_TRUE(log.Contains("SetHandsMaterial Tan RGBA(0.600, 0.400, 0.300, 1.000)"));
  EXPECT_EQ(human.CharacterColor, tan);
  // The two hands keep their colour under different properties: the left in one colour, the right
  // in separate skin and nail colours.
  EXPECT_EQ(human.leftHandMesh->material().GetColor("_Color"), tan);
  const engine::Material& right = human.rightHandMesh->material();
  EXPECT_EQ(right.GetColor("_Skin"), tan);
  EXPECT_EQ(right.GetColor("_Nails"), PlayerAvatar::NailColor(tan));
  EXPECT_FALSE(skin->HasProperty("_Skin")) << "the seat dresses its own copy";
  // The fingers wear the palm's skin.
  for (const auto& finger : human.PlayerRightHand->fingers)
    EXPECT_EQ(finger->GetChild(0).gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial(),
              human.rightHandMesh->sharedMaterial());
  // The bot's head is a skin part: it is found and coloured.
  PlayerAvatar& bot = Bot();
  // Clears the reference so that the call below has to find the head again by its name.
  bot.head = nullptr;
  bot.SetHandsMaterial(skin, tan, true);
  ASSERT_NE(bot.head.Get(), nullptr);
  EXPECT_EQ(bot.head->gameObject().name(), PlayerAvatar::HeadName);
  EXPECT_EQ(bot.head->material().color(), tan);
}

// ---- body ----------------------------------------------------------------------

TEST_F(Figure, TheBotSitsTheFirstBodyWithItsRightArmReachingTheHand) {
  PlayerAvatar& bot = Bot();
  ASSERT_TRUE(bot.body);
  EXPECT_EQ(bot.body, bot.bodies.front());
  EXPECT_TRUE(bot.body->activeInHierarchy());
  EXPECT_EQ(bot.CharacterId, 0);
  EXPECT_FALSE(bot.LeftHandContainerLegacy->activeSelf());
  EXPECT_FALSE(bot.leftBodyConnector->target->activeSelf());
  EXPECT_EQ(bot.rightBodyConnector->p1, bot.bodiesRightArmTargets.front());
  EXPECT_EQ(bot.rightBodyConnector->p2, bot.RightHandTarget);
  EXPECT_EQ(bot.rightBodyConnector->target, bot.bodiesRightArmConnectors.front());
  EXPECT_TRUE(bot.rightBodyConnector->target->activeSelf());
  engine::ExpectNear(bot.RightHandTarget->localPosition(), bot.rightHandOffsets.front());
  EXPECT_EQ(bot.SlapParticles->transform().parent(), &bot.body->transform());
  // Wherever the hand goes, the arm spans shoulder to wrist.
  bot.PlayerRightHand->transform().SetPosition({1.0f, 1.0f, -3.0f});
  // The arm is placed during the step, so the new hand position shows in it only afterwards.
  world->Step(Dt);
  const engine::Vector3 shoulder = bot.rightBodyConnector->p1->position();
  const engine::Vector3 wrist = bot.RightHandTarget->position();
  const engine::Transform& arm = bot.rightBodyConnector->target->transform();
  engine::ExpectNear(arm.position(), (shoulder + wrist) * 0.5f, 1e-3f);
  // Half the distance spans the whole gap if the arm's mesh is two units long along its y axis.
  EXPECT_NEAR(arm.localScale().y, (wrist - shoulder).magnitude() * 0.5f, 1e-3f);
  // The arm's length axis (its up) points from the shoulder to the wrist.
  engine::ExpectNear(arm.rotation() * engine::Vector3::up(), (wrist - shoulder).normalized(), 1e-3f);
}

TEST_F(Figure, ReactionsAreBodyStatesTheFigureHolds) {
  PlayerAvatar& bot = Bot();
  engine::Animator* body = bot.BodyAnimator();
  ASSERT_NE(body, nullptr);
  bot.Shake();
  world->Step(Dt);
  EXPECT_TRUE(body->GetBool(PlayerAvatar::IsShaking));
  bot.Unshake();
  EXPECT_FALSE(body->GetBool(PlayerAvatar::IsShaking));
  // Shaking is a flag on top of the idle state, so the state is still idle once the flag is
  // cleared.
  EXPECT_TRUE(body->IsInState(PlayerAvatar::IdleState));
  bot.Spat();
  bot.Laugh();
  EXPECT_TRUE(body->GetBool(PlayerAvatar::IsSpat));
  EXPECT_TRUE(body->GetBool(PlayerAvatar::IsLaughing));
  bot.Fall();
  Run(1.0f);
  EXPECT_TRUE(body->GetBool(PlayerAvatar::IsFalling));
  // Fallen: tipped back, away from the board, and staying so.
  const engine::Vector3 up = bot.body->transform().localRotation() * engine::Vector3::up();
  // The y component alone could not tell falling back from falling forward. Below -0.9 means
  // tipped more than about 64 degrees toward -z.
  EXPECT_LT(up.z, -0.9f);
  // A slap's particles start at the template's place under the body and go.
  bot.AddSlapParticles();
  // The hidden template also sits under the body, so the search must return the playing copy
  // alone.
  const auto copies = bot.body->GetComponentsInChildren<engine::ParticleSystem>();
  ASSERT_EQ(copies.size(), 1u) << "the template stays hidden";
  engine::ExpectNear(copies.front()->transform().position(), bot.SlapParticles->transform().position(),
                     1e-3f);
  EXPECT_TRUE(copies.front()->isPlaying());
  // By now the copy must have been removed as well as stopped, since the search has to come back
  // empty.
  Run(2.1f);
  EXPECT_TRUE(bot.body->GetComponentsInChildren<engine::ParticleSystem>().empty());
}

// ---- hand ----------------------------------------------------------------------

TEST_F(Figure, TheHandShowsOneSignAtATimeAndRefusesUnknownIds) {
  PlayerRightHand& hand = PlayerRightHand::Build(*world, nullptr, "Hand");
  hand.Init();
  EXPECT_TRUE(hand.HandAnimator->IsInState(PlayerRightHand::IdleState));
  // The fist stays on through the whole loop, which shows that a sign takes precedence over it in
  // the finger pose.
  hand.PutFist();
  for (int sign : {PlayerRightHand::Rock, PlayerRightHand::Paper, PlayerRightHand::Scissors}) {
    hand.HideSign();
    hand.ShowSign(sign);
    EXPECT_EQ(hand.Sign(), sign);
  }
  engine::LogCapture log;
  hand.ShowSign(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown sign id 3"));
  EXPECT_EQ(hand.Sign(), PlayerRightHand::Scissors);
  // The fingers follow the flags in LateUpdate, so their rotations are not current until a step
  // has run.
  world->Step(Dt);
  // Scissors: index and middle straight, the rest folded.
  const auto folded = [&](int f) {
    // A full fold of 110 degrees turns forward to z = -0.34, or -0.24 for the spread thumb. An
    // unfolded thumb still has z = 0.71 from its 45 degree spread, so 0.5 separates the two cases
    // for it as well.
    return (hand.fingers[static_cast<std::size_t>(f)]->localRotation() * engine::Vector3::forward()).z < 0.5f;
  };
  EXPECT_TRUE(folded(0));
  EXPECT_FALSE(folded(1));
  EXPECT_FALSE(folded(2));
  EXPECT_TRUE(folded(3));
  EXPECT_TRUE(folded(4));
  hand.RemoveFist();
  EXPECT_FALSE(hand.IsFist());
  EXPECT_EQ(hand.Sign(), -1);
  hand.PutGrab();
  EXPECT_TRUE(hand.IsGrabbing());
  hand.ReleaseGrab();
  EXPECT_FALSE(hand.IsGrabbing());
}

TEST_F(Figure, RingsComeOffTheHandAndAreHidden) {
  PlayerRightHand& hand = PlayerRightHand::Build(*world, nullptr, "Hand");
  hand.Init();
  engine::GameObject& ring = world->CreateObject("Ring", &hand.transform());
  hand.AddCustomizationObject(&ring);
  EXPECT_EQ(hand.CustomizationCount(), 1u);
  hand.CleanCustomizationObjects();
  EXPECT_EQ(hand.CustomizationCount(), 0u);
  EXPECT_FALSE(ring.activeSelf());
  EXPECT_EQ(ring.transform().parent(), nullptr);
}

TEST_F(Figure, TheHandTurnsAsItMovesOffItsRestLine) {
  PlayerRightHand& hand = PlayerRightHand::Build(*world, nullptr, "Hand");
  hand.transform().SetPosition({2.0f, 1.5f, -8.0f});
  hand.Init();
  // Resting at x = 2 facing +z: d = (2 - x) x -0.125, clamped to [-0.25, 1],
  // turns the hand by d x -25 degrees.
  struct Case {
    float x;
    float yaw;
  };
  // Moving to x = 6 gives d = 0.5 and -12.5 degrees. At x = 20 d would be 2.25 and is cut to 1; at
  // x = -20 it would be -2.75 and is cut to -0.25, so the hand turns much less to that side.
  for (const Case c :
       {Case{2.0f, 0.0f}, Case{0.0f, 6.25f}, Case{-20.0f, 6.25f}, Case{6.0f, -12.5f}, Case{20.0f, -25.0f}}) {
    // The z differs from the rest position on purpose: moving along the rest line must not turn
    // the hand.
    hand.transform().SetPosition({c.x, 1.5f, -3.0f});
    hand.UpdateRotation();
    const engine::Vector3 facing = hand.transform().localRotation() * engine::Vector3::forward();
    EXPECT_NEAR(std::atan2(facing.x, facing.z) * 57.29578f, c.yaw, 1e-2f) << c.x;
  }
}

}  // namespace
}  // namespace match
