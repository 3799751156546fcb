// The lava challenge's screens and its entry button, laid out for the canvas's
// 1242 x 2688 design (origin at the centre, y up).

#include <string>
#include <utility>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/LavaChallengeMgr.h"
#include "progression/lava/LavaChallengeButton.h"
#include "progression/lava/LavaChallengeFinalScreen.h"
#include "progression/lava/LavaChallengeMainScreen.h"
#include "progression/lava/LavaChallengePlayerIcon.h"
#include "progression/lava/LavaChallengePool.h"
#include "progression/lava/LavaChallengePreviewScreen.h"
#include "progression/lava/LavaChallengeStartScreen.h"
#include "progression/lava/LavaChallengeTimeoutScreen.h"
#include "progression/lava/LavaChallengeUI.h"
#include "shell/SceneKit.h"

namespace progression::LavaChallenge {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::World;
using shell::SceneKit;

// Works only together with overrideSorting, which Build sets on the challenge's own canvas. The
// entry button is built under entryParent, outside that canvas, so this order does not reach it.
constexpr int SortingOrder = 650;  // over the screens and the bar, under the shop and purchases
constexpr Color kNight{0.16f, 0.07f, 0.10f, 1};
constexpr Color kLava{0.98f, 0.36f, 0.08f, 1};
constexpr Color kLavaGlow{1.0f, 0.72f, 0.20f, 1};
constexpr Color kStone{0.42f, 0.38f, 0.40f, 1};
constexpr Color kCard{0.99f, 0.95f, 0.88f, 1};
constexpr Color kInk{0.22f, 0.10f, 0.08f, 1};
// The only see-through colour here: behind a popup, 40% of what lies below still shows.
constexpr Color kShade{0, 0, 0, 0.6f};
constexpr Color kGo{0.20f, 0.78f, 0.35f, 1};
constexpr Color kStop{0.86f, 0.24f, 0.22f, 1};
constexpr Color kRibbon{0.55f, 0.12f, 0.10f, 1};

// The cast is unchecked, so the object must carry a RectTransform. Both overloads are meant for
// objects laid out by SceneKit.
RectTransform& Rect(engine::Component& c) { return static_cast<RectTransform&>(c.transform()); }
RectTransform& Rect(GameObject& o) { return static_cast<RectTransform&>(o.transform()); }

// A plain coloured rectangle. Its raycastTarget stays as SceneKit::Picture leaves it, so callers
// whose rectangle must let taps through, such as the tower's steps and the entry's badge, switch
// it off themselves.
engine::Image& Fill(World& world, const char* name, Transform& parent, engine::Vector2 size, Color color,
                    engine::Vector2 at = {}) {
  engine::Image& image = SceneKit::Picture(world, name, parent, size);
  image.SetColor(color);
  Rect(image).SetAnchoredPosition(at);
  return image;
}

// `key` is a translation key, not the text shown, and `size` is the label's box, which matters
// once a caller turns on wordWrap. Raycasts are off so that a label lying on a button, as in the
// entry, does not take the button's taps.
engine::Label& Words(World& world, const char* name, Transform& parent, const char* key, engine::Vector2 at,
                     engine::Vector2 size, float fontSize, Color color = Color::white()) {
  engine::Label& label = SceneKit::TranslatedText(world, name, parent, key, at);
  Rect(label).SetSizeDelta(size);
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.raycastTarget = false;
  return label;
}

// For text that is not translated: the label starts empty and is filled by the caller or later by
// its screen. The box is 360 x 110 whatever the font size, so a narrower place has to shrink it,
// as BuildEntry does.
engine::Label& Digits(World& world, const char* name, Transform& parent, engine::Vector2 at, float fontSize) {
  engine::Label& label = SceneKit::Text(world, name, parent, "", at);
  Rect(label).SetSizeDelta({360, 110});
  label.SetFontSize(fontSize);
  label.SetBold(true);
  label.raycastTarget = false;
  return label;
}

// Needs the SceneKit button to carry an Image on its own object, as the pointer is used unchecked.
// The caption is optional: without a label, only the colour is set. No click handler is attached
// here; callers add one or hand the button to a screen.
engine::Button& Action(World& world, const char* name, Transform& parent, const char* key, engine::Vector2 at,
                       Color color, engine::Vector2 size = {520, 150}) {
  engine::Button& button = SceneKit::TranslatedButton(world, name, parent, key, at, size);
  button.gameObject().GetComponent<engine::Image>()->SetColor(color);
  if (auto* label = button.GetComponentInChildren<engine::Label>(true)) {
    label->SetFontSize(52);
    label->SetBold(true);
  }
  return button;
}

// White is the neutral tint, so the sprite keeps its own colours. The box is square, and
// preserveAspect keeps a sprite of another shape from being stretched to fill it. Raycasts are
// off, as these pictures are decoration and often lie on buttons.
engine::Image& Emoji(World& world, const char* name, Transform& parent, const char* sprite, float side,
                     engine::Vector2 at) {
  engine::Image& image = SceneKit::Picture(world, name, parent, {side, side});
  image.SetSprite(sprite);
  image.SetColor(Color::white());
  image.preserveAspect = true;
  image.raycastTarget = false;
  Rect(image).SetAnchoredPosition(at);
  return image;
}

// Anchored to the top edge: y counts down from it.
void PinTop(RectTransform& rect) {
  // Equal anchors keep the rect at its own size instead of stretching it with the parent. As y
  // still points up, a place on the screen has a negative y: the start title rests at -150 and
  // hides above the edge at 1000.
  rect.SetAnchorMin({0.5f, 1});
  rect.SetAnchorMax({0.5f, 1});
}

// Built hidden; a screen's Show switches it on. The backdrop passes the 1242 x 2688 design by 79
// units at each side and 106 at top and bottom. It is added first because later siblings are drawn
// over earlier ones: anything added before it would be covered.
GameObject& Screen(World& world, const char* name, Transform& parent, Color back) {
  GameObject& screen = SceneKit::Hidden(SceneKit::Panel(world, name, parent));
  // Past the screen's edges, so its rounded corners stay out of sight; it also keeps taps
  // off what lies below.
  Fill(world, "Backdrop", screen.transform(), {1400, 2900}, back);
  return screen;
}

// A card over a shade, for the preview and the timeout.
GameObject& Popup(World& world, const char* name, Transform& parent, float height) {
  // Returns the shade, not the card, so hiding the popup hides both. Contents belong on the card,
  // which callers reach through CardOf.
  GameObject& shade = Screen(world, name, parent, kShade);
  Fill(world, "Card", shade.transform(), {1060, height}, kCard);
  return shade;
}

// Finds the card by the name Popup gives it and uses the result unchecked, so it must only be
// called on a popup made there; renaming the card means changing both places.
Transform& CardOf(GameObject& popup) { return *popup.transform().Find("Card"); }

LavaChallengePreviewScreen& BuildPreview(World& world, Transform& parent) {
  GameObject& popup = Popup(world, "LavaPreview", parent, 1500);
  auto& preview = popup.AddComponent<LavaChallengePreviewScreen>();
  Transform& card = CardOf(popup);
  // Shifted left to clear the close button: the box runs from -420 to 360, and the button starts
  // at 415.
  Words(world, "Title", card, "Lava.title", {-30, 600}, {780, 130}, 76, kInk).SetBold(true);
  Emoji(world, "Volcano", card, "lava", 300, {0, 340});
  engine::Label& about = Words(world, "About", card, "Lava.description", {0, 20}, {900, 300}, 46, kInk);
  about.wordWrap = true;
  Words(world, "RewardTitle", card, "Lava.reward", {-120, -230}, {400, 90}, 50, kInk);
  Emoji(world, "Coin", card, "coin", 90, {110, -230});
  // The same figure is written out again on BuildFinal's chest. They are separate literals, so
  // changing one leaves the other as it was.
  Digits(world, "Reward", card, {250, -230}, 56).SetText("166");
  preview.StartBtn = &Action(world, "StartButton", card, "Ui.start", {0, -540}, kGo);
  // Tucked into the card's top right corner: the button reaches x 525 and y 745, while the card
  // ends at 530 and 750.
  preview.CloseBtn = &Action(world, "CloseButton", card, "", {470, 690}, kStop, {110, 110});
  // Plain text rather than a translation key, and a child of the button, so it moves and hides
  // with it.
  SceneKit::Text(world, "X", preview.CloseBtn->transform(), "X").SetFontSize(60);
  return preview;
}

LavaChallengeTimeoutScreen& BuildTimeout(World& world, Transform& parent) {
  GameObject& popup = Popup(world, "LavaTimeout", parent, 1100);
  auto& timeout = popup.AddComponent<LavaChallengeTimeoutScreen>();
  // The whole popup rather than the card, so that Show's reset to the centre moves shade and card
  // together.
  timeout.rectTransform = &Rect(popup);
  Transform& card = CardOf(popup);
  Words(world, "Title", card, "Lava.timeout", {0, 400}, {900, 130}, 80, kInk).SetBold(true);
  Emoji(world, "Clock", card, "hourglass", 240, {0, 170});
  engine::Label& text = Words(world, "Text", card, "Lava.timeouttext", {0, -110}, {900, 260}, 46, kInk);
  text.wordWrap = true;
  timeout.closeBtn = &Action(world, "CloseButton", card, "Lava.close", {0, -380}, kStop);
  return timeout;
}

// Lays the pieces out at their resting places; LavaChallengeStartScreen::Show then hides, shrinks
// or shifts them, and its Intro brings them back. A new animated piece therefore needs its final
// place here and its starting state in Show.
LavaChallengeStartScreen& BuildStart(World& world, Transform& parent) {
  GameObject& screen = Screen(world, "LavaStartScreen", parent, kNight);
  auto& start = screen.AddComponent<LavaChallengeStartScreen>();
  // On the screen's root, so one alpha fades the backdrop and all the pieces together.
  start.canvasGroup = &screen.AddComponent<engine::CanvasGroup>();
  engine::Label& title =
      Words(world, "Title", screen.transform(), "Lava.title", {}, {1100, 150}, 84, kLavaGlow);
  title.SetBold(true);
  // The title's position is left at zero here because Show sets it before the title is seen; the
  // pinning matters, since both title heights are measured from the top edge.
  PinTop(Rect(title));
  start.titleText = &Rect(title);
  start.mainIcon = &Emoji(world, "MainIcon", screen.transform(), "lava", 320, {0, 820}).transform();
  // Caption and count share this panel so that scaling the one root makes both grow together.
  GameObject& find = SceneKit::Panel(world, "FindPlayers", screen.transform(), {800, 200});
  Rect(find).SetAnchoredPosition({0, 520});
  start.findPlayersRoot = &find.transform();
  Words(world, "Caption", find.transform(), "Lava.findplayers", {0, 50}, {780, 90}, 48);
  start.findPlayersText = &Digits(world, "Count", find.transform(), {0, -50}, 70);
  // Serves as an origin rather than a box: PlaceIcons sets the icons' local positions relative to
  // it, so moving this panel moves the whole pyramid.
  GameObject& icons = SceneKit::Panel(world, "PlayerIcons", screen.transform(), {10, 10});
  Rect(icons).SetAnchoredPosition({0, -650});
  start.playerIconsRoot = &icons.transform();
  start.endCountPlayerEffect = &SceneKit::Hidden(
      Emoji(world, "AllFound", screen.transform(), "sparkles", 200, {300, 520}).gameObject());
  start.tapToContinueBtn =
      &Action(world, "ContinueButton", screen.transform(), "Lava.tapcontinue", {0, -1050}, kGo, {700, 150});
  return start;
}

// Eight steps, levels 0 to 7, zigzag upwards from the lava. The lava spans y -1344, the design's
// bottom edge, to -824; the lowest step's underside is at -783, so it stays 41 units clear.
void BuildTower(World& world, LavaChallengeMainScreen& main, Transform& screen) {
  Fill(world, "Lava", screen, {1242, 520}, kLava, {0, -1084});
  for (int level = 0; level <= 7; ++level) {
    // Even levels stand left, odd ones right. Steps are 420 wide, so the left ones span -380 to 40
    // and the right ones -40 to 380, overlapping by 80 in the middle.
    const float x = level % 2 == 0 ? -170.0f : 170.0f;
    // The pivot's height, 200 units per level: -700 for level 0, 700 for level 7. The step is
    // centred 60 lower and is 46 high, so its top lies 37 below the pivot, leaving room for an
    // icon centred there.
    const float y = -700.0f + 200.0f * static_cast<float>(level);
    engine::Image& step =
        Fill(world, ("Level" + std::to_string(level)).c_str(), screen, {420, 46}, kStone, {x, y - 60});
    step.raycastTarget = false;
    GameObject& pivot = SceneKit::Panel(world, "Pivot" + std::to_string(level), screen, {10, 10});
    Rect(pivot).SetAnchoredPosition({x, y});
    // Appended in rising order, so a pivot's place in the list follows its level; the loop's
    // direction must stay as it is.
    main.LevelPivots.emplace_back(pivot.transform());
  }
  // Left point first, then right. Both lie at y -1000, which is 176 units below the lava's
  // surface.
  for (const float x : {-300.0f, 300.0f}) {
    GameObject& pivot = SceneKit::Panel(world, "LavaPoint", screen, {10, 10});
    Rect(pivot).SetAnchoredPosition({x, -1000});
    main.LosePivots.emplace_back(pivot.transform());
  }
}

// Three columns of caption over value. They are 380 apart and 360 wide, which leaves gaps of 20
// and ends at x 560, inside the ribbon's edge at 580.
void BuildRibbon(World& world, LavaChallengeMainScreen& main, Transform& screen) {
  engine::Image& ribbon = Fill(world, "TopRibbon", screen, {1160, 250}, kRibbon);
  PinTop(Rect(ribbon));
  Rect(ribbon).SetPivot({0.5f, 1});  // its top edge hangs below the screen's
  main.topRibbon = &Rect(ribbon);
  struct Cell {
    const char* name;
    const char* key;
    float x;
    engine::Ref<engine::Label>* label;
  };
  // Each cell carries a pointer to one of the main screen's Refs, so the loop can store the label
  // it makes straight into the right field. A new column needs a row here and a field to point to.
  for (const Cell& cell : {Cell{"Levels", "Lava.levels", -380, &main.levelsPassed},
                           Cell{"Players", "Lava.players", 0, &main.playersLeft},
                           Cell{"Timer", "Lava.time", 380, &main.timerText}}) {
    Words(world, cell.name, ribbon.transform(), cell.key, {cell.x, 60}, {360, 80}, 42, kLavaGlow);
    *cell.label =
        &Digits(world, (std::string(cell.name) + "Value").c_str(), ribbon.transform(), {cell.x, -40}, 64);
  }
}

// Returns the panel holding both buttons, so the manager can switch them as one object. The
// handlers hold a Ref and test it at each press, so a press does nothing once there is no manager.
GameObject& BuildDebugButtons(World& world, LavaChallengeMgr& mgr, Transform& screen) {
  GameObject& debug = SceneKit::Panel(world, "DebugButtons", screen, {1242, 150});
  Rect(debug).SetAnchoredPosition({0, -880});
  const engine::Ref<LavaChallengeMgr> manager(&mgr);
  Action(world, "WinRoundButton", debug.transform(), "Lava.debugwin", {-300, 0}, kRibbon, {460, 110})
      .onClick.AddListener([manager] {
        if (manager) manager->WinRound();
      });
  Action(world, "FailRoundButton", debug.transform(), "Lava.debugfail", {300, 0}, kRibbon, {460, 110})
      .onClick.AddListener([manager] {
        if (manager) manager->FailRound();
      });
  return debug;
}

// The order of the calls is the order of drawing: crowd over the tower, splash over the crowd,
// then ribbon, fail card and buttons on top. Moving a call changes what covers what.
LavaChallengeMainScreen& BuildMain(World& world, LavaChallengeMgr& mgr, Transform& parent) {
  GameObject& screen = Screen(world, "LavaMainScreen", parent, kNight);
  auto& main = screen.AddComponent<LavaChallengeMainScreen>();
  BuildTower(world, main, screen.transform());
  GameObject& crowd = SceneKit::Panel(world, "Crowd", screen.transform());
  main.crowdRoot = &crowd.transform();
  main.LavaParticles =
      &SceneKit::Hidden(Emoji(world, "Splash", screen.transform(), "fire", 170, {}).gameObject());
  BuildRibbon(world, main, screen.transform());
  engine::Image& fail = Fill(world, "FailImage", screen.transform(), {900, 420}, kCard, {0, 250});
  Words(world, "Text", fail.transform(), "Lava.fail", {0, 60}, {820, 160}, 64, kStop).SetBold(true);
  Emoji(world, "Fire", fail.transform(), "fire", 140, {0, -110});
  // Hidden only after its text and fire are added; both are children, so the card shows and hides
  // as a whole.
  main.failImg = &SceneKit::Hidden(fail.gameObject()).transform();
  main.startBtn = &Action(world, "PlayButton", screen.transform(), "Ui.play", {0, -1100}, kGo);
  // Stands on the very spot of the play button. If both are active, this one, built later, covers
  // the other, so only one should be shown at a time.
  main.closeBtn = &Action(world, "CloseButton", screen.transform(), "Lava.close", {0, -1100}, kStop);
  mgr.DebugButtons = &BuildDebugButtons(world, mgr, screen.transform());
  return main;
}

// Like the start screen, it has a CanvasGroup on its root for fading everything at once, and its
// heading is pinned to the top edge, so heights given to congratsText count from there.
LavaChallengeFinalScreen& BuildFinal(World& world, Transform& parent) {
  GameObject& screen = Screen(world, "LavaFinalScreen", parent, kNight);
  auto& final = screen.AddComponent<LavaChallengeFinalScreen>();
  final.thisCanvas = &screen.AddComponent<engine::CanvasGroup>();
  engine::Label& congrats =
      Words(world, "Congrats", screen.transform(), "Lava.congrats", {}, {1100, 160}, 88, kLavaGlow);
  congrats.SetBold(true);
  PinTop(Rect(congrats));
  final.congratsText = &Rect(congrats);
  // Trophy, coin and amount hang under one panel, so chestRoot moves or scales them together.
  GameObject& chest = SceneKit::Panel(world, "Chest", screen.transform(), {700, 560});
  Rect(chest).SetAnchoredPosition({0, 500});
  Emoji(world, "Trophy", chest.transform(), "trophy", 300, {0, 110});
  Emoji(world, "Coin", chest.transform(), "coin", 110, {-90, -160});
  Digits(world, "Reward", chest.transform(), {90, -160}, 80).SetText("166");
  final.chestRoot = &chest.transform();
  engine::Label& reward =
      Words(world, "RewardText", screen.transform(), "Lava.finalreward", {0, 80}, {1000, 200}, 52);
  reward.wordWrap = true;
  Words(world, "UsersText", screen.transform(), "Lava.finalusers", {0, -160}, {1000, 100}, 46);
  // Built empty; userAvatarsRoot gives the final screen a parent for the avatars.
  GameObject& avatars = SceneKit::Panel(world, "Winners", screen.transform(), {1000, 140});
  Rect(avatars).SetAnchoredPosition({0, -330});
  final.userAvatarsRoot = &avatars.transform();
  final.CloseBtn = &Action(world, "CloseButton", screen.transform(), "Lava.close", {0, -1000}, kStop);
  return final;
}

// The icon built here is a child of the pool's holder and is handed to the pool. The start screen
// takes icons through GetLavaChallengePlayerIcon and gives them back in Continue.
LavaChallengePool& BuildPool(World& world, Transform& parent) {
  GameObject& holder = SceneKit::Panel(world, "LavaChallengePool", parent, {10, 10});
  auto& pool = holder.AddComponent<LavaChallengePool>();
  pool.lavaChallengePlayerIcon = &PlayerIcon::LavaChallengePlayerIcon::Build(world, holder.transform());
  return pool;
}

// The component sits on the outer panel and everything visible on a child, so switching `body` off
// hides the button while the component's own object stays active.
LavaChallengeButton& BuildEntry(World& world, Transform& parent) {
  GameObject& entry = SceneKit::Panel(world, "LavaChallengeEntry", parent, {230, 250});
  Rect(entry).SetAnchoredPosition({470, 260});
  auto& button = entry.AddComponent<LavaChallengeButton>();
  engine::Button& body =
      SceneKit::Button(world, "LavaChallengeButton", entry.transform(), "", {}, {230, 250});
  body.gameObject().GetComponent<engine::Image>()->SetColor(kRibbon);
  button.button = &body;
  button.body = &body.gameObject();
  Emoji(world, "Icon", body.transform(), "lava", 100, {0, 60});
  Words(world, "Caption", body.transform(), "Lava.button", {0, -20}, {210, 50}, 36, kLavaGlow).SetBold(true);
  engine::Label& go = Words(world, "Go", body.transform(), "Lava.go", {0, -80}, {210, 50}, 38);
  go.SetBold(true);
  button.startObj = &go.gameObject();
  // Shares its place with the "go" label, so the two are alternatives. Its box is cut to the same
  // 210 x 50, since the default 360 would stick out of the 230-wide button.
  engine::Label& timer = Digits(world, "CoolDown", body.transform(), {0, -80}, 36);
  Rect(timer).SetSizeDelta({210, 50});
  button.coolDownText = &timer;
  // Centred near the top right corner, so it sticks out of the button by 8 units on both sides.
  engine::Image& badge = Fill(world, "Notification", body.transform(), {56, 56}, kStop, {95, 105});
  badge.SetSprite("disc");
  badge.raycastTarget = false;
  SceneKit::Text(world, "Mark", badge.transform(), "!").SetFontSize(40);
  button.notification = &badge.gameObject();
  return button;
}

}  // namespace

// Only builds and connects; no screen is initialised or shown here. The manager has to exist
// before BuildMain, which ties the debug buttons to it. Preview and timeout are built under the
// root after the holder of the run's screens, so they are drawn over them and do not depend on
// that holder being active.
LavaChallengeMgr& LavaChallengeMgr::Build(World& world, Transform& canvas, Transform& entryParent) {
  GameObject& root = SceneKit::Hidden(SceneKit::Panel(world, "LavaChallenge", canvas));
  auto& own = root.AddComponent<engine::Canvas>();
  own.overrideSorting = true;
  own.sortingOrder = SortingOrder;
  auto& mgr = root.AddComponent<LavaChallengeMgr>();
  mgr.ChallengePool = &BuildPool(world, root.transform());
  GameObject& holder = SceneKit::Panel(world, "LavaChallengeUI", root.transform());
  auto& ui = holder.AddComponent<LavaChallengeUI>();
  ui.StartScreen = &BuildStart(world, holder.transform());
  ui.MainScreen = &BuildMain(world, mgr, holder.transform());
  ui.FinalScreen = &BuildFinal(world, holder.transform());
  mgr.ChallengeUI = &ui;
  mgr.PreviewScreen = &BuildPreview(world, root.transform());
  mgr.TimeoutScreen = &BuildTimeout(world, root.transform());
  mgr.LavaChallengeBtn = &BuildEntry(world, entryParent);
  return mgr;
}

}  // namespace progression::LavaChallenge
