#include "shell/ui/HyperLinkOpener.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvent.h"
#include "platform/WebBrowser.h"

namespace shell {
namespace {

struct ShownLink {
  std::size_t begin;  // in shown characters
  std::size_t end;
  std::string address;
};

// The shown text's length and where its links sit; other tags show nothing.
std::size_t ScanLinks(std::string_view text, std::vector<ShownLink>& links) {
  std::size_t shown = 0;
  std::string open;
  std::size_t openAt = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close == std::string_view::npos) break;
      const std::string_view tag = text.substr(i + 1, close - i - 1);
      if (tag.starts_with("link=")) {
        std::string_view value = tag.substr(5);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
          value = value.substr(1, value.size() - 2);
        open = std::string(value);
        openAt = shown;
      } else if (tag == "/link" && !open.empty()) {
        links.push_back({openAt, shown, open});
        open.clear();
      }
      i = close + 1;
      continue;
    }
    // One shown character per UTF-8 sequence.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++shown;
    ++i;
  }
  return shown;
}

}  // namespace

std::string HyperLinkOpener::LinkAt(std::string_view richText, float fraction) {
  std::vector<ShownLink> links;
  const std::size_t shown = ScanLinks(richText, links);
  if (shown == 0 || fraction < 0 || fraction > 1) return {};
  const auto at = std::min(shown - 1, static_cast<std::size_t>(fraction * static_cast<float>(shown)));
  for (const ShownLink& link : links) {
    if (at >= link.begin && at < link.end) return link.address;
  }
  return {};
}

void HyperLinkOpener::OnPointerClick(const engine::PointerEvent& event) {
  const auto* label = GetComponent<engine::Label>();
  if (!label) return;
  // The label lays its letters out as they are drawn, so the link is the one under the finger.
  const std::string link = label->LinkAt(event.position);
  if (link.empty()) return;
  // Only web addresses leave the game; anything else in a link is refused.
  if (!platform::WebBrowser::IsAllowed(link)) {
    engine::Log::Warning("Link not opened: not a web address", "HyperLinkOpener");
    return;
  }
  platform::WebBrowser::OpenURL(link);
}

}  // namespace shell
