#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scene {

// The names of the panels that currently hold the navigation bar. Each name
// is held at most once, so one unblock frees a name blocked twice.
class InputBlockers {
 public:
  void Block(std::string_view source);
  void Unblock(std::string_view source);
  bool Contains(std::string_view source) const;
  bool Empty() const { return names.empty(); }
  const std::vector<std::string>& Names() const { return names; }

 private:
  std::vector<std::string> names;
};

}  // namespace scene
