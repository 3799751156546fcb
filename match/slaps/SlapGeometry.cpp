/*
 * Turns a slap form and the slapped body's position into the points and rotations that a slap
 * sequence blends between. The offsets are added to the origin, while the rotations are the same
 * wherever the body stands.
 */
#include "match/slaps/SlapGeometry.h"

namespace match {

SlapGeometry SlapGeometry::For(SlapPlan::Form form, engine::Vector3 origin) {
  using engine::Quaternion;
  switch (form) {
    case SlapPlan::Form::BotSide:
      return {origin + engine::Vector3{-3.0f, 41.0f, 5.0f}, origin + engine::Vector3{-4.0f, 41.0f, 5.0f},
              origin + engine::Vector3{7.0f, 41.0f, 5.0f},  Quaternion::Euler(10.0f, 10.0f, 90.0f),
              Quaternion::Euler(10.0f, -10.0f, 90.0f),      Quaternion::Euler(0.0f, 0.0f, -5.0f)};
    case SlapPlan::Form::Mirrored:
      return {origin + engine::Vector3{-3.0f, 41.0f, -5.0f}, origin + engine::Vector3{-4.0f, 41.0f, -5.0f},
              origin + engine::Vector3{7.0f, 41.0f, -5.0f},  Quaternion::Euler(-10.0f, -10.0f, -90.0f),
              Quaternion::Euler(-10.0f, -10.0f, -90.0f),     Quaternion::Euler(0.0f, 180.0f, 5.0f)};
    case SlapPlan::Form::Common:
      break;
  }
  // Common comes after the switch so that every path returns a value. With the origin at (0, 0,
  // 10) the hand waits at (3, 41, 5), draws back to x = 4 and strikes through to x = -7.
  return {origin + engine::Vector3{3.0f, 41.0f, -5.0f},  origin + engine::Vector3{4.0f, 41.0f, -5.0f},
          origin + engine::Vector3{-7.0f, 41.0f, -5.0f}, Quaternion::Euler(-10.0f, 10.0f, -90.0f),
          Quaternion::Euler(-10.0f, -10.0f, -90.0f),     Quaternion::Euler(0.0f, 180.0f, -5.0f)};
}

}  // namespace match
