#include "app/text/FontMeasurer.h"

#include <string_view>

namespace app {

engine::Label::Measurer LabelMeasurer(FontSet& fonts) {
  FontSet* set = &fonts;
  return [set](std::string_view text, float size, bool bold) {
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const int length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 1;
      auto cp = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
      for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
      width += set->AdvanceEm(cp, bold) * size;
      i += static_cast<std::size_t>(length);
    }
    return width;
  };
}

}  // namespace app
