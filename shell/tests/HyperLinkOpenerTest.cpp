/*
 * Checks how a tap on a label becomes a link address and which addresses are then opened. LinkAt
 * is tested alone, with the tap given as a fraction of the shown text. The other tests send
 * pointer clicks to a HyperLinkOpener placed beside a Label and read what WebBrowser recorded.
 * That record is static, so it is cleared before each tap.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvent.h"
#include "platform/WebBrowser.h"
#include "shell/ui/HyperLinkOpener.h"

namespace shell {
namespace {

TEST(HyperLinkOpener, FindsTheLinkUnderTheTap) {
  const std::string text =
      R"(Read <link="https://a.example">terms</link> and <b>the</b> <link='https://b.example'>rules</link>)";
  // Shown: "Read terms and the rules" (24 characters).
  EXPECT_EQ(HyperLinkOpener::LinkAt(text, 0.0f), "");
  // 6.5 of 24 is the middle of the character at index 6, the "e" of "terms"; 12 of 24 falls on the
  // "n" of "and", outside both links.
  EXPECT_EQ(HyperLinkOpener::LinkAt(text, 6.5f / 24), "https://a.example");
  EXPECT_EQ(HyperLinkOpener::LinkAt(text, 12.0f / 24), "");
  // The right edge would be index 24, one past the end, and must count as the last character.
  EXPECT_EQ(HyperLinkOpener::LinkAt(text, 1.0f), "https://b.example");
  EXPECT_EQ(HyperLinkOpener::LinkAt("", 0.5f), "");
  EXPECT_EQ(HyperLinkOpener::LinkAt("<link=\"x\">unclosed", 0.5f), "");
}

TEST(HyperLinkOpener, OpensOnlyWebAddresses) {
  engine::World world;
  engine::World::Scope scope(world);
  engine::GameObject& object = world.CreateUIObject("Legal");
  auto& rect = static_cast<engine::RectTransform&>(object.transform());
  rect.SetSizeDelta({100, 20});
  rect.SetAnchoredPosition({50, 10});
  auto& label = object.AddComponent<engine::Label>();
  auto& opener = object.AddComponent<HyperLinkOpener>();
  platform::WebBrowser::ClearRecord();
  const auto corners = rect.GetWorldCorners();
  const auto tapAt = [&](float fraction) {
    engine::PointerEvent e;
    // The fraction runs across the width, and the tap is one unit in from the edge so that it lies
    // inside the rectangle.
    e.position = {corners[0].x + fraction * (corners[2].x - corners[0].x), corners[0].y + 1};
    opener.OnPointerClick(e);
  };
  const struct {
    const char* address;
    bool opened;
  } cases[] = {{"https://example.com/terms", true},   {"http://example.com", true},
               {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
               {"mailto:someone@example.com", false}, {"zelvanor://cheat", false}};
  // The link covers the whole label, so a tap in the middle hits it each time and a count of 0 can
  // only come from the address.
  for (const auto& c : cases) {
    platform::WebBrowser::ClearRecord();
    label.SetText(std::string("<link=\"") + c.address + "\">tap here</link>");
    tapAt(0.5f);
    EXPECT_EQ(platform::WebBrowser::Opened().size(), c.opened ? 1u : 0u) << c.address;
  }
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

TEST(HyperLinkOpener, OpensTheLinkOfTheLineThatWasTapped) {
  engine::World world;
  engine::World::Scope scope(world);
  engine::GameObject& object = world.CreateUIObject("Legal");
  auto& rect = static_cast<engine::RectTransform&>(object.transform());
  rect.SetSizeDelta({400, 200});
  // The rectangle is centred on this point, so its left edge is 600 - 200 = 400 and its top is 600
  // + 100 = 700.
  rect.SetAnchoredPosition({600, 600});
  auto& label = object.AddComponent<engine::Label>();
  label.SetFontSize(40);
  label.alignment = engine::TextAlignment::UpperLeft;
  // Letters 20 wide (half an em), lines 48 high from the top at y 700.
  label.SetText(
      "<link=\"https://terms.example\">Terms</link>\nand <link=\"https://rules.example\">rules</link>");
  auto& opener = object.AddComponent<HyperLinkOpener>();
  const auto tap = [&](float x, float y) {
    platform::WebBrowser::ClearRecord();
    engine::PointerEvent e;
    e.position = {x, y};
    opener.OnPointerClick(e);
    const auto& opened = platform::WebBrowser::Opened();
    return opened.empty() ? std::string() : opened.back();
  };
  // Line one spans y 700 to 652 and line two 652 to 604. At x 490 the letter index is (490 - 400)
  // / 20 = 4.5, the "r" of "rules"; x 530 gives 6.5, beyond the five letters of "Terms".
  EXPECT_EQ(tap(410, 680), "https://terms.example");
  EXPECT_EQ(tap(410, 630), "");  // "a" of "and"
  EXPECT_EQ(tap(490, 630), "https://rules.example");
  EXPECT_EQ(tap(530, 680), "");  // past "Terms"
}

}  // namespace
}  // namespace shell
