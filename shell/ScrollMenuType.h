#pragma once

#include <cstdint>

namespace shell {

// The tabs of the navigation bar; None stands for no tab at all.
enum class ScrollMenuType : std::int32_t {
  None = -1,
  Cards = 0,
  MainMenu = 1,
  Shop = 2,
};

}  // namespace shell
