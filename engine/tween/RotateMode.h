#pragma once

#include <cstdint>

namespace engine {

// How a rotation tween given in Euler angles turns.
enum class RotateMode : std::uint8_t {
  Fast,           // each axis the short way round (never more than 180 degrees)
  FastBeyond360,  // straight from the current to the given angles: 720 spins twice
  ShortestPath,   // along the shortest arc between the two orientations
  WorldAxisAdd,   // adds the given angles about the world axes
  LocalAxisAdd,   // adds the given angles about the object's own axes
};

}  // namespace engine
