/*
 * Pins down the numeric conventions of the math types: rounding, clamping, handedness, Euler
 * order, interpolation and the edge rules of rectangles and planes. The tests share no state and
 * can run in any order. Exact checks are used where a result must be hit precisely or where the
 * type's own == is meant, and near checks where trigonometry or square roots leave rounding.
 * Rotations are mostly judged by where they send known vectors, since different angles can
 * describe the same turn.
 */
#include <gtest/gtest.h>

#include "engine/testing/ExpectNear.h"

#include <cmath>
#include <initializer_list>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

using namespace engine;

// Ties go to the even neighbour, so 0.5 and 2.5 round down while 1.5 and 3.5 round up. A result of
// -0 for -0.5 would also pass, because it compares equal to 0.
TEST(Mathf, RoundsHalvesToEven) {
  const struct {
    float in, out;
  } cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f}, {2.5f, 2.0f}, {3.5f, 4.0f},  {-0.5f, 0.0f},
               {-1.5f, -2.0f}, {2.4f, 2.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
  }
}

TEST(Mathf, ClampLerpAndMoveTowards) {
  EXPECT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(2.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  // The same t of 1.5 stops at the end here, while the unclamped form carries on to 10 + 10 * 1.5
  // = 25.
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  // An empty range has no position to report and would divide by zero; 0 is the agreed answer.
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 10.0f, 15.0f), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
  // The short way across the wrap: 350 to 10 is +20, not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  // Negative input wraps up into the range, -1 + 3 = 2, where std::fmod would give -1.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
  // Up to 3, then 1 back down, gives 2.
  EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
}

// The tolerance has to grow with the values, as 0.5 is accepted at a million but 0.001 is refused
// at 1. Next to zero a purely relative tolerance would refuse 1e-9, so a small absolute one is
// needed too.
TEST(Mathf, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-9f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-4f));
}

TEST(Vector, ArithmeticAndHelpers) {
  const Vector3 a{1, 2, 3};
  EXPECT_EQ((a + Vector3{1, 1, 1}), (Vector3{2, 3, 4}));
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_FLOAT_EQ(Vector3::Dot(a, a), 14.0f);
  EXPECT_FLOAT_EQ((Vector3{3, 4, 0}).magnitude(), 5.0f);
  EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), (Vector3{3, 0, 0}));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), (Vector3{10, 0, 0}));
  EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f, 1e-4f);
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), (Vector3{1, 1, 0}));
  // Both conversions are implicit: z = 7 is lost on the way to 2-D, and z comes back as 0.
  const Vector2 v2 = Vector3{5, 6, 7};
  const Vector3 v3 = Vector2{5, 6};
  EXPECT_EQ(v2, (Vector2{5, 6}));
  EXPECT_EQ(v3, (Vector3{5, 6, 0}));
  EXPECT_EQ(Vector4::Lerp({0, 0, 0, 0}, {2, 2, 2, 2}, 0.5f), Vector4::one());
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
  // Unclamped colors may leave the 0 to 1 range.
  EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::white(), 2.0f).r, 2.0f);
}

TEST(Quaternion, EulerRoundTripsAndRotatesLikeTheEngine) {
  // Angles are applied z, then x, then y.
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  // The combined rotation must equal the single ones nested with z innermost, which fixes the
  // order of application.
  ExpectNear(Quaternion::Euler(30, 40, 50) * Vector3::right(),
             Quaternion::Euler(0, 40, 0) *
                 (Quaternion::Euler(30, 0, 0) * (Quaternion::Euler(0, 0, 50) * Vector3::right())));
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {45, 0, 0}, {0, 0, 359}};
  for (const Vector3& e : cases) {
    const Quaternion q = Quaternion::Euler(e);
    // Compares rotations, not angles, because the recovered angles may be another triple for the
    // same turn.
    EXPECT_EQ(Quaternion::Euler(q.eulerAngles()), q) << e.x << "," << e.y << "," << e.z;
  }
  ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
  EXPECT_EQ(Quaternion::Euler(90, 0, 0).eulerAngles().x, 90.0f);
  // Fixed components catch a mistake that Euler and eulerAngles might share, which a round trip
  // would cancel out.
  const Quaternion known = Quaternion::Euler(30, 40, 50);
  EXPECT_NEAR(known.x, 0.3600422f, 1e-5f);
  EXPECT_NEAR(known.y, 0.1966282f, 1e-5f);
  EXPECT_NEAR(known.z, 0.3033718f, 1e-5f);
  EXPECT_NEAR(known.w, 0.8600422f, 1e-5f);
  // A pitch beyond 90 comes back as its equivalent below it: 180 - 100 = 80, with the other two
  // angles turned by 180.
  ExpectNear(Quaternion::Euler(100, 0, 0).eulerAngles(), {80, 180, 180}, 1e-3f);
}

TEST(Quaternion, EulerAnglesStayExactNearAVerticalLook) {
  // Pitches a hair from straight up or down, where the angles are hardest to recover.
  const Vector3 cases[] = {{89.9f, 30, 20}, {89.8f, 200, 75}, {-89.85f, 10, 300}, {90, 30, 20}, {270, 45, 0}};
  for (const Vector3& e : cases) {
    const Quaternion q = Quaternion::Euler(e);
    const Quaternion back = Quaternion::Euler(q.eulerAngles());
    // Near vertical, yaw and roll turn about almost the same line, so an error in one can be
    // offset by the other. Checking where all three axes land measures the error that matters.
    for (const Vector3 axis : {Vector3::forward(), Vector3::up(), Vector3::right()}) {
      ExpectNear(back * axis, q * axis, 2e-3f);  // within about 0.1 degree
    }
  }
  ExpectNear(Quaternion::Euler(89.9f, 30, 20).eulerAngles(), {89.9f, 30, 20}, 0.01f);
}

TEST(Quaternion, LookAndFromTo) {
  ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::up(), Vector3::up());
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
  // Forward along up: the smallest turn, a plain pitch that keeps right as it was.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(-90, 0, 0));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0));
  EXPECT_EQ(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0));
  // The direction need not have length 1. A pitch of -45 raises forward, then a yaw of 90 swings
  // it to the right.
  EXPECT_EQ(Quaternion::LookRotation({1, 1, 0}), Quaternion::Euler(-45, 90, 0));
  // An up hint parallel to the direction cannot settle the roll; world up is then expected to stay
  // up.
  ExpectNear(Quaternion::LookRotation(Vector3::right(), Vector3::right()) * Vector3::up(), Vector3::up());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  const Vector3 from = Vector3{1, 2, 3}.normalized();
  const Vector3 to = Vector3{-2, 0.5f, 1}.normalized();
  ExpectNear(Quaternion::FromToRotation(from, to) * from, to);
  // Opposite vectors have no cross product to turn about, and any perpendicular axis would do, so
  // only the end result is checked.
  ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down());
}

TEST(Quaternion, Interpolation) {
  const Quaternion a = Quaternion::identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
  // Past the end the turn continues at the same rate: 1.5 * 90 = 135.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::SlerpUnclamped(a, b, 1.5f)), 135.0f, 1e-2f);
  EXPECT_EQ(Quaternion::Lerp(a, b, 1.0f), b);
  EXPECT_EQ(Quaternion::Lerp(a, b, 0.0f), a);
  // Lerp takes the short way round even when the target has the opposite sign.
  const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, negB, 0.5f)), 45.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-2f);
  // A step larger than the remaining 90 degrees stops at the target.
  EXPECT_EQ(Quaternion::RotateTowards(a, b, 100.0f), b);
  ExpectNear(Quaternion::Inverse(b) * (b * Vector3{1, 2, 3}), {1, 2, 3});
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::AngleAxis(60, Vector3::forward())), 60.0f, 1e-3f);
}

TEST(Geometry, RectPlaneAndRay) {
  const Rect r{0, 0, 10, 5};
  EXPECT_TRUE(r.Contains({0, 0}));
  // The lower edges belong to the rectangle and the far corner does not, so rectangles side by
  // side do not both claim a point.
  EXPECT_FALSE(r.Contains({10, 5}));
  EXPECT_EQ(r.center(), (Vector2{5, 2.5f}));
  EXPECT_TRUE(r.Overlaps(Rect{9, 4, 5, 5}));
  // Sharing only the edge x = 10 is not an overlap.
  EXPECT_FALSE(r.Overlaps(Rect{10, 0, 5, 5}));

  const Plane ground = Plane::FromNormalAndPoint(Vector3::up(), {0, 1, 0});
  float enter = 0;
  EXPECT_TRUE(ground.Raycast(Ray::Make({0, 5, 0}, {0, -2, 0}), enter));
  // The distance is 5 - 1 = 4 although the direction was given with length 2, so Make has to
  // normalize it.
  EXPECT_FLOAT_EQ(enter, 4.0f);
  EXPECT_FALSE(ground.Raycast(Ray::Make({0, 5, 0}, {0, 1, 0}), enter));
  // Pointing away and running parallel both count as a miss.
  EXPECT_FALSE(ground.Raycast(Ray::Make({0, 5, 0}, {1, 0, 0}), enter));
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({3, 4, 3}), 3.0f);
  EXPECT_EQ(ground.ClosestPointOnPlane({3, 4, 3}), (Vector3{3, 1, 3}));
  EXPECT_EQ(Ray::Make({0, 0, 0}, {0, 0, 5}).GetPoint(2), (Vector3{0, 0, 2}));
}
