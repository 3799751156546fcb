#pragma once

#include <string>

namespace engine {

// A sound the desktop front end can play: its id and length in seconds. A clip of
// unknown length (0) plays until stopped.
struct AudioClip {
  std::string id;
  float length = 0.0f;
};

}  // namespace engine
