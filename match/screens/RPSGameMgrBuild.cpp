/*
 * Builds the objects of the first-move game under a canvas and wires them to the manager
 * component. Build creates the object and the manager, and BuildParts then hangs the banner and
 * the two button panels under it and stores them in the manager's references. Each button is given
 * the manager's address and the index of its sign, so a pick can be handed back to the game it
 * belongs to. The banner, both panels and the manager's own object are left switched off.
 */
#include <array>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/screens/RPSActionTextContainer.h"
#include "match/screens/RPSButton.h"
#include "match/screens/RPSContainer.h"
#include "match/screens/RPSGameMgr.h"
#include "shell/SceneKit.h"
#include "shell/style/UiStyle.h"

// The look of the first-move game: the banner across the top, and along the
// bottom the panel of three sign buttons, in the old look and in the new.
namespace match {
namespace {

using engine::Color;
using shell::SceneKit;

struct Sign {
  const char* name;
  const char* captionKey;
};
// The order carries meaning: BuildPanel uses the index as the button's moveId, so Rock is 0, Paper
// 1 and Scissors 2. Since sign k beats (k + 2) mod 3, Rock beats 2 and Paper beats 0; moving an
// entry would change which sign wins.
constexpr std::array<Sign, 3> Signs{
    {{"Rock", "Rps.rock"}, {"Paper", "Rps.paper"}, {"Scissors", "Rps.scissors"}}};

struct PanelLook {
  Color background;
  Color button;
};

RPSActionTextContainer& BuildBanner(engine::World& world, engine::Transform& parent) {
  engine::Image& back = SceneKit::Picture(world, "RPSActionText", parent, {1000, 180});
  static_cast<engine::RectTransform&>(back.transform()).SetAnchoredPosition({0, 950});
  back.raycastTarget = false;
  auto& banner = back.gameObject().AddComponent<RPSActionTextContainer>();
  banner.container = &back;
  engine::Label& text = SceneKit::TranslatedText(world, "ActionText", back.transform(),
                                                 RPSActionTextContainer::WinnerGoesFirstKey);
  static_cast<engine::RectTransform&>(text.transform()).SetSizeDelta({960, 160});
  text.SetFontSize(64);
  text.SetBold(true);
  text.raycastTarget = false;
  banner.actionText = &text;
  banner.gameObject().SetActive(false);
  return banner;
}

RPSContainer& BuildPanel(engine::World& world, const char* name, engine::Transform& parent, RPSGameMgr& mgr,
                         const PanelLook& look) {
  engine::GameObject& object = SceneKit::Panel(world, name, parent, {1242, 480});
  auto& rect = static_cast<engine::RectTransform&>(object.transform());
  // With anchors and pivot at the bottom centre, the anchored y is the height of the panel's lower
  // edge above the parent's bottom edge. HiddenY is measured from there.
  rect.SetAnchorMin({0.5f, 0.0f});
  rect.SetAnchorMax({0.5f, 0.0f});
  rect.SetPivot({0.5f, 0.0f});
  rect.SetAnchoredPosition({0, RPSContainer::HiddenY});
  object.AddComponent<engine::Image>().SetColor(look.background);
  auto& panel = object.AddComponent<RPSContainer>();
  for (int i = 0; i < static_cast<int>(Signs.size()); ++i) {
    const Sign& sign = Signs[static_cast<std::size_t>(i)];
    // The x offsets are (i - 1) * 400, so -400, 0 and 400. Buttons 340 wide leave gaps of 60, and
    // the outer edges at 570 stay inside the panel's half width of 621.
    engine::Button& button =
        shell::Styled(SceneKit::TranslatedButton(world, sign.name, object.transform(), sign.captionKey,
                                                 {static_cast<float>(i - 1) * 400.0f, 0}, {340, 340}),
                      shell::UiStyle::Action);
    button.GetComponent<engine::Image>()->SetColor(look.button);
    auto& rps = button.gameObject().AddComponent<RPSButton>();
    rps.RPSGameMgr = &mgr;
    rps.moveId = i;
  }
  object.SetActive(false);
  return panel;
}

}  // namespace

RPSGameMgr& RPSGameMgr::Build(engine::World& world, engine::Transform& canvas) {
  engine::GameObject& object = SceneKit::Panel(world, "RPSGameMgr", canvas);
  auto& mgr = object.AddComponent<RPSGameMgr>();
  BuildParts(world, mgr);
  return mgr;
}

void RPSGameMgr::BuildParts(engine::World& world, RPSGameMgr& mgr) {
  engine::GameObject& object = mgr.gameObject();
  mgr.RPSActionTextContainer = &BuildBanner(world, object.transform());
  mgr.RPSContainer = &BuildPanel(world, "RPSContainer", object.transform(), mgr,
                                 {Color::FromBytes(40, 36, 72, 230), Color::FromBytes(120, 110, 190)});
  mgr.NewRPSContainer = &BuildPanel(world, "NewRPSContainer", object.transform(), mgr,
                                    {Color::FromBytes(20, 16, 50, 160), Color::FromBytes(92, 179, 255)});
  object.SetActive(false);
}

}  // namespace match
