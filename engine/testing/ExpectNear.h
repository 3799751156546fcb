#pragma once

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace engine {

// Component-wise comparison of two vectors, with an optional note for tables.
inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace engine
