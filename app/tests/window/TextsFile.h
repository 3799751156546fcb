#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace app::testing {

// One line of a script's "texts" file: what a frame drew, where (window pixels from the
// top left).
struct ShownText {
  bool inScene = false;
  std::string path, text;
  float box[4] = {};  // x0 y0 x1 y1
  float ink[4] = {};
  bool inked = false;

  bool PathEndsWith(std::string_view tail) const {
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
  }
  // The letters lie inside the box, give or take `slack` pixels.
  bool InkInsideBox(float slack = 2.0f) const {
    return !inked || (ink[0] >= box[0] - slack && ink[1] >= box[1] - slack && ink[2] <= box[2] + slack &&
                      ink[3] <= box[3] + slack);
  }
  bool InkInside(float x0, float y0, float x1, float y1) const {
    return inked && ink[0] >= x0 && ink[1] >= y0 && ink[2] <= x1 && ink[3] <= y1;
  }
};

inline std::vector<ShownText> ReadTexts(const std::string& file) {
  std::vector<ShownText> texts;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() != 5) continue;
    ShownText t;
    t.inScene = fields[0] == "scene";
    t.path = fields[1];
    t.text = fields[2];
    std::stringstream(fields[3]) >> t.box[0] >> t.box[1] >> t.box[2] >> t.box[3];
    t.inked = fields[4] != "-";
    if (t.inked) std::stringstream(fields[4]) >> t.ink[0] >> t.ink[1] >> t.ink[2] >> t.ink[3];
    texts.push_back(t);
  }
  return texts;
}

// The first text whose object's path ends with `tail`; null when none was drawn.
inline const ShownText* FindText(const std::vector<ShownText>& texts, std::string_view tail) {
  for (const ShownText& t : texts)
    if (t.PathEndsWith(tail)) return &t;
  return nullptr;
}

}  // namespace app::testing
