// The profile's button, screen and name menu, laid out for the canvas's 1242 x 2688
// design (origin at the centre, y up).

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "progression/AvatarSelectMgr.h"
#include "progression/profile/AvatarSelectButton.h"
#include "progression/profile/AvatarSelectMainScreen.h"
#include "progression/profile/AvatarSelectNameMenu.h"
#include "progression/rules/ProfileRules.h"
#include "shell/SceneKit.h"

namespace progression {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::World;
using shell::SceneKit;

constexpr int SortingOrder = 600;  // over the room and the bar, under the lava challenge
constexpr Color kBack{0.12f, 0.16f, 0.34f, 1};
constexpr Color kCard{0.96f, 0.97f, 1.0f, 1};
constexpr Color kInk{0.10f, 0.17f, 0.33f, 1};
constexpr Color kSlot{0.84f, 0.88f, 0.97f, 1};
constexpr Color kSave{0.20f, 0.78f, 0.35f, 1};
constexpr Color kShade{0, 0, 0, 0.6f};

// The cast is unchecked: both overloads expect an object laid out with a RectTransform, as UI
// objects are.
RectTransform& Rect(engine::Component& c) { return static_cast<RectTransform&>(c.transform()); }
RectTransform& Rect(GameObject& o) { return static_cast<RectTransform&>(o.transform()); }

// A square picture that keeps its sprite's proportions and, tinted white, its own colours. It
// takes no raycasts, so a tap on it reaches the button or toggle it decorates.
engine::Image& Picture(World& world, const char* name, Transform& parent, float side, engine::Vector2 at,
                       const char* sprite = "") {
  engine::Image& image = SceneKit::Picture(world, name, parent, {side, side});
  image.SetColor(Color::white());
  image.SetSprite(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  Rect(image).SetAnchoredPosition(at);
  return image;
}

// A caption whose text comes from a translation key; text set at run time goes through Value
// instead.
engine::Label& Words(World& world, const char* name, Transform& parent, const char* key, engine::Vector2 at,
                     engine::Vector2 size, float fontSize, Color color) {
  engine::Label& label = SceneKit::TranslatedText(world, name, parent, key, at);
  Rect(label).SetSizeDelta(size);
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.raycastTarget = false;
  return label;
}

// A bold label that starts empty and is filled by a component later. The 460 x 90 box is a default
// that a caller may resize afterwards, as the name input does.
engine::Label& Value(World& world, const char* name, Transform& parent, engine::Vector2 at, float fontSize) {
  engine::Label& label = SceneKit::Text(world, name, parent, "", at);
  Rect(label).SetSizeDelta({460, 90});
  label.SetFontSize(fontSize);
  label.SetBold(true);
  label.SetColor(kInk);
  label.richText = false;  // a typed name shows as typed, never as markup
  label.raycastTarget = false;
  return label;
}

// Gives both save buttons the same look. No click listener is attached here; the screen adds its
// own in Init and the name menu in Show.
engine::Button& SaveButton(World& world, Transform& parent, engine::Vector2 at) {
  engine::Button& save =
      SceneKit::TranslatedButton(world, "SaveButton", parent, "Profile.save", at, {520, 150});
  save.gameObject().GetComponent<engine::Image>()->SetColor(kSave);
  if (auto* label = save.GetComponentInChildren<engine::Label>(true)) {
    label->SetFontSize(52);
    label->SetBold(true);
  }
  return save;
}

// A toggle slot with its check ring; the picture goes on its first child (a toggle's own
// image is drawn as a plain slot).
GameObject& ToggleTemplate(World& world, const char* name, Transform& parent, float pictureSide) {
  // The order of the children matters: AddToggles puts the sprite on child 0, so Picture has to be
  // made before Check.
  engine::Image& slot = SceneKit::Picture(world, name, parent, {150, 150});
  slot.SetColor(kSlot);
  Picture(world, "Picture", slot.transform(), pictureSide, {});
  // The chosen one's tick, in the slot's corner.
  engine::Image& check = Picture(world, "Check", slot.transform(), 60, {52, 52}, "checkmark");
  auto& toggle = slot.gameObject().AddComponent<engine::Toggle>();
  // This link serves the template only; AddToggles finds each copy's child by the name "Check" and
  // links that one, so the name has to stay the same in both places.
  toggle.graphic = &check;
  check.SetEnabled(false);
  // The template stays hidden and is never a choice itself; AddToggles activates each copy.
  return SceneKit::Hidden(slot.gameObject());
}

// The card is the click target and its three pictures let taps through. Frame (190) and avatar
// (130) share the centre, so the frame shows as a rim, and the flag sits towards the lower right
// corner.
AvatarSelector::AvatarSelectButton& BuildButton(World& world, Transform& parent) {
  engine::Button& body = SceneKit::Button(world, "ProfileButton", parent, "", {-470, 260}, {210, 210});
  body.gameObject().GetComponent<engine::Image>()->SetColor(kCard);
  auto& button = body.gameObject().AddComponent<AvatarSelector::AvatarSelectButton>();
  button.thisBtn = &body;
  button.frameImg = &Picture(world, "Frame", body.transform(), 190, {}, "avatar_frame_0");
  button.avatarImg = &Picture(world, "Avatar", body.transform(), 130, {}, "user");
  button.playerFlag = &Picture(world, "Flag", body.transform(), 80, {70, -70});
  return button;
}

void BuildStats(World& world, AvatarSelector::AvatarSelectMainScreen& screen, Transform& card) {
  // Points at the screen's own field, so the loop that makes a row's value label also wires it
  // into the screen.
  struct Row {
    const char* name;
    const char* key;
    engine::Ref<engine::Label>* value;
  };
  const Row rows[] = {{"Level", "Profile.level", &screen.levelText},
                      {"NetWorth", "Profile.networth", &screen.moneyText},
                      {"WinRate", "Profile.winrate", &screen.winPercentText},
                      {"Puzzles", "Profile.puzzles", &screen.totalPuzzlesCollected}};
  // Rows step down by 100 from here: level at 560, net worth at 460, win rate at 360 and puzzles
  // at 260.
  float y = 560;
  for (const Row& row : rows) {
    // The caption and its value share a height, with the caption to the left and the value to the
    // right. The value object takes the row's name plus "Value", such as "LevelValue".
    Words(world, row.name, card, row.key, {-230, y}, {500, 90}, 46, kInk);
    *row.value = &Value(world, (std::string(row.name) + "Value").c_str(), card, {300, y}, 50);
    y -= 100;
  }
}

// Builds the screen hidden and fills in its references; Show reveals it later. Positions inside
// the card count from the card's centre, which is itself 60 above the centre of the screen.
AvatarSelector::AvatarSelectMainScreen& BuildScreen(World& world, Transform& parent) {
  GameObject& back = SceneKit::Hidden(SceneKit::Panel(world, "ProfileScreen", parent));
  // Past the screen's edges, so its rounded corners stay out of sight.
  Rect(back).SetSizeDelta({1400, 2900});
  back.AddComponent<engine::Image>().SetColor(kBack);
  auto& screen = back.AddComponent<AvatarSelector::AvatarSelectMainScreen>();
  engine::Image& card = SceneKit::Picture(world, "Card", back.transform(), {1160, 2300});
  card.SetColor(kCard);
  Rect(card).SetAnchoredPosition({0, 60});
  Transform& c = card.transform();
  Words(world, "Title", c, "Profile.title", {0, 1040}, {900, 130}, 76, kInk).SetBold(true);
  // Frame and avatar share one centre and must move together; the 210 avatar leaves a rim of the
  // 300 frame visible.
  screen.frameIcon = &Picture(world, "Frame", c, 300, {-330, 820}, "avatar_frame_0");
  screen.playerIcon = &Picture(world, "Avatar", c, 210, {-330, 820}, "user");
  screen.playerName = &Value(world, "Name", c, {170, 820}, 64);
  BuildStats(world, screen, c);
  Words(world, "AvatarsTitle", c, "Profile.avatars", {0, 120}, {900, 90}, 48, kInk).SetBold(true);
  // Sized for two rows of six: 5 * 175 + 150 = 1025 of the 1100 width, and 175 + 150 = 325 of the
  // 360 height. A third row would need 500, so more than 12 avatars call for a taller panel and a
  // shift of what lies below.
  GameObject& avatars = SceneKit::Panel(world, "Avatars", c, {1100, 360});
  Rect(avatars).SetAnchoredPosition({0, -90});
  screen.iconParent = &avatars.transform();
  // The template hangs on the card, not on the avatars panel, so the panel holds only the copies.
  screen.avatarIcon = &ToggleTemplate(world, "AvatarToggle", c, 110);
  Words(world, "FramesTitle", c, "Profile.frames", {0, -330}, {900, 90}, 48, kInk).SetBold(true);
  // Room for a single row of 150 slots, so up to six frames; a seventh would start a second row
  // and need 325.
  GameObject& frames = SceneKit::Panel(world, "Frames", c, {1100, 180});
  Rect(frames).SetAnchoredPosition({0, -460});
  screen.frameParent = &frames.transform();
  screen.frameIconObj = &ToggleTemplate(world, "FrameToggle", c, 130);
  screen.saveBtn = &SaveButton(world, c, {0, -950});
  return screen;
}

// Builds the name prompt hidden: a dark shade larger than the design size, with a card in the
// middle holding the input and its save button.
AvatarSelector::AvatarSelectNameMenu& BuildNameMenu(World& world, Transform& parent) {
  GameObject& shade = SceneKit::Hidden(SceneKit::Panel(world, "NameMenu", parent, {1400, 2900}));
  shade.AddComponent<engine::Image>().SetColor(kShade);
  auto& menu = shade.AddComponent<AvatarSelector::AvatarSelectNameMenu>();
  engine::Image& card = SceneKit::Picture(world, "Card", shade.transform(), {1060, 800});
  card.SetColor(kCard);
  Transform& c = card.transform();
  Words(world, "Title", c, "Profile.entername", {0, 250}, {900, 130}, 64, kInk).SetBold(true);
  engine::Image& box = SceneKit::Picture(world, "NameInput", c, {860, 140});
  box.SetColor(kSlot);
  Rect(box).SetAnchoredPosition({0, 40});
  auto& input = box.gameObject().AddComponent<engine::InputField>();
  // Stops typing at the limit from the profile rules; the text still goes through CleanName when
  // saved.
  input.SetCharacterLimit(static_cast<int>(ProfileRules::MaxNameLength));
  // Reuses the value style for the typed text, which also keeps markup off, then widens it to fit
  // the 860 x 140 box with a margin of 20 at each side.
  engine::Label& text = Value(world, "Text", box.transform(), {}, 56);
  Rect(text).SetSizeDelta({820, 120});
  input.textComponent = &text;
  engine::Label& hint = Words(world, "Placeholder", box.transform(), "Profile.namehint", {}, {820, 120}, 48,
                              Color{0.45f, 0.50f, 0.62f, 1});
  input.placeholder = &hint;
  menu.nameInput = &input;
  menu.saveBtn = &SaveButton(world, c, {0, -240});
  return menu;
}

}  // namespace

// Creates the manager on its own object under host and wires the three views into it. None of
// their Init methods is called here, so listeners and toggles don't exist yet when this returns.
AvatarSelectMgr& AvatarSelectMgr::Build(World& world, Transform& host, Transform& canvas,
                                        Transform& buttonParent) {
  GameObject& holder = world.CreateObject("AvatarSelectMgr", &host);
  auto& mgr = holder.AddComponent<AvatarSelectMgr>();
  GameObject& profile = SceneKit::Panel(world, "Profile", canvas);
  auto& own = profile.AddComponent<engine::Canvas>();
  // Without the override the canvas would sort with its parent and the order below would not
  // count.
  own.overrideSorting = true;
  own.sortingOrder = SortingOrder;
  mgr.avatarSelectMainScreen = &BuildScreen(world, profile.transform());
  // Made after the screen under the same parent, so the menu is the later sibling and draws over
  // it.
  mgr.avatarSelectNameMenu = &BuildNameMenu(world, profile.transform());
  // The button goes under its own parent, outside the profile canvas, so it does not take that
  // canvas's sorting order.
  mgr.avatarSelectButton = &BuildButton(world, buttonParent);
  return mgr;
}

}  // namespace progression
