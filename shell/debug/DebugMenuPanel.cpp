#include "shell/debug/DebugMenuPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "platform/DebugMenu.h"
#include "platform/DebugScreen.h"
#include "shell/SceneKit.h"
#include "shell/style/UiStyle.h"

namespace shell {
namespace {

using platform::debugger::Widget;

constexpr float RowHeight = 110;
// Rows count down from the first one's centre, in units from the screen's centre.
constexpr float Top = 1150;
constexpr float HalfScreen = 1344;
constexpr float ScreenWidth = 1242;
// The band at the top that holds the close button; rows scrolled up pass under it.
constexpr float HeaderHeight = 136;
constexpr float HeaderBleed = 60;
// A switch's row: a dark bar; its box light, so the green tick stands out when on.
constexpr engine::Color SwitchRow{0.22f, 0.24f, 0.36f, 1};
constexpr engine::Color SwitchBox{0.93f, 0.94f, 0.98f, 1};

}  // namespace

DebugMenuPanel& DebugMenuPanel::Build(engine::GameObject& canvas) {
  engine::World& world = canvas.world();
  engine::GameObject& panel = SceneKit::Panel(world, "DebugMenu", canvas.transform());
  panel.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.85f});
  // A developer's tool: drawn and clicked over every screen, the match's and the SDK's too.
  auto& own = panel.AddComponent<engine::Canvas>();
  own.overrideSorting = true;
  own.sortingOrder = 5000;
  auto& menu = panel.AddComponent<DebugMenuPanel>();
  // The rows scroll with a drag when they are more than the screen holds.
  engine::GameObject& content = SceneKit::Panel(world, "Content", panel.transform());
  auto& contentRect = static_cast<engine::RectTransform&>(content.transform());
  contentRect.SetAnchorMin({0.5f, 1});
  contentRect.SetAnchorMax({0.5f, 1});
  contentRect.SetPivot({0.5f, 1});
  contentRect.SetAnchoredPosition({});
  menu.content = &content;
  auto& scroll = panel.AddComponent<engine::ScrollRect>();
  scroll.content = &contentRect;
  scroll.horizontal = false;
  // Wider and taller than its band, so its rounded corners lie off the screen.
  engine::Image& header = SceneKit::Picture(world, "Header", panel.transform(),
                                            {ScreenWidth + 2 * HeaderBleed, HeaderHeight + HeaderBleed});
  static_cast<engine::RectTransform&>(header.transform())
      .SetAnchoredPosition({0, HalfScreen - (HeaderHeight - HeaderBleed) / 2});
  header.SetColor({0.05f, 0.05f, 0.09f, 1});
  shell::Styled(SceneKit::Button(world, "CloseButton", panel.transform(), "X", {520, 1250}, {140, 140}),
                shell::UiStyle::Close)
      .onClick.AddListener([ref = engine::Ref<DebugMenuPanel>(&menu)] {
        if (ref) ref->gameObject().SetActive(false);
      });
  panel.SetActive(false);
  return menu;
}

bool DebugMenuPanel::IsOpen() const { return gameObject().activeSelf(); }

void DebugMenuPanel::Toggle() {
  if (IsOpen()) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  ShowList();
}

void DebugMenuPanel::Clear() {
  if (!content) return;
  for (std::size_t i = 0; i < content->childCount(); ++i) engine::Destroy(&content->child(i));
  _nextY = Top;
  static_cast<engine::RectTransform&>(content->transform()).SetAnchoredPosition({});
}

void DebugMenuPanel::AddRow(engine::GameObject& row) {
  // A row keeps its own x: a button with an input field stands right of centre, the field left.
  auto& rect = static_cast<engine::RectTransform&>(row.transform());
  rect.SetAnchorMin({0.5f, 1});
  rect.SetAnchorMax({0.5f, 1});
  rect.SetAnchoredPosition({rect.anchoredPosition().x, _nextY - HalfScreen});
  _nextY -= RowHeight;
}

void DebugMenuPanel::FitContent() {
  // From the screen's top to a little below the last row: the scroll stops there.
  static_cast<engine::RectTransform&>(content->transform()).SetSizeDelta({ScreenWidth, HalfScreen - _nextY});
}

void DebugMenuPanel::ShowList() {
  Clear();
  engine::World& world = gameObject().world();
  for (const std::string& title : platform::debugger::DebugMenu::Instance().Titles()) {
    engine::Button& button = SceneKit::Button(world, title, content->transform(), title, {}, {900, 100});
    button.onClick.AddListener([ref = engine::Ref<DebugMenuPanel>(this), title] {
      if (ref) ref->ShowScreen(title);
    });
    AddRow(button.gameObject());
  }
  FitContent();
}

void DebugMenuPanel::ShowScreen(const std::string& title) {
  platform::debugger::Screen* screen = platform::debugger::DebugMenu::Instance().Show(title);
  if (!screen) return;
  Clear();
  Draw(*screen);
  FitContent();
}

engine::Toggle& DebugMenuPanel::AddSwitch(platform::debugger::Screen& screen, const Widget& widget,
                                          const std::string& name) {
  engine::World& world = gameObject().world();
  // The whole row takes the tap; the box at its right end shows the state.
  engine::GameObject& row = SceneKit::Panel(world, name, content->transform(), {900, 100});
  engine::Image& bar = row.AddComponent<engine::Image>();
  bar.SetColor(SwitchRow);
  auto& toggle = row.AddComponent<engine::Toggle>();
  engine::Label& label = SceneKit::Text(world, "Label", row.transform(), widget.label, {-60, 0});
  static_cast<engine::RectTransform&>(label.transform()).SetSizeDelta({720, 84});
  label.alignment = engine::TextAlignment::MiddleLeft;
  engine::Image& box = SceneKit::Picture(world, "Box", row.transform(), {84, 84});
  static_cast<engine::RectTransform&>(box.transform()).SetAnchoredPosition({390, 0});
  box.SetColor(SwitchBox);
  engine::Image& check = SceneKit::Picture(world, "Check", box.transform(), {76, 76});
  check.SetSprite("check");
  toggle.targetGraphic = &bar;
  toggle.graphic = &check;
  toggle.SetIsOnWithoutNotify(widget.ticked);
  toggle.onValueChanged.AddListener(
      [&screen, label = widget.label](bool on) { screen.SetTicked(label, on); });
  return toggle;
}

void DebugMenuPanel::Draw(platform::debugger::Screen& screen) {
  engine::World& world = gameObject().world();
  engine::Transform& parent = content->transform();
  for (std::size_t i = 0; i < screen.Widgets().size(); ++i) {
    const Widget& w = screen.Widgets()[i];
    const std::string name = "Widget" + std::to_string(i);
    switch (w.kind) {
      case Widget::Kind::Space:
        _nextY -= w.height;
        break;
      case Widget::Kind::Label:
      case Widget::Kind::LabelPair: {
        engine::Label& label =
            SceneKit::Text(world, name, parent, w.value.empty() ? w.label : w.label + " " + w.value);
        static_cast<engine::RectTransform&>(label.transform()).SetSizeDelta({1100, 90});
        if (w.warning) label.SetColor({1, 0.8f, 0.2f, 1});
        AddRow(label.gameObject());
        break;
      }
      case Widget::Kind::Button:
      case Widget::Kind::ButtonWithInput: {
        // A button with an input field stands right of centre, the field on its left.
        const bool withInput = w.kind == Widget::Kind::ButtonWithInput;
        engine::Button& button =
            SceneKit::Button(world, name, parent, w.label, {withInput ? 200.0f : 0.0f, 0}, {500, 100});
        AddRow(button.gameObject());
        if (w.kind == Widget::Kind::Button) {
          button.onClick.AddListener([&screen, label = w.label] { screen.Press(label); });
          break;
        }
        engine::GameObject& field = SceneKit::Panel(world, name + "Input", button.transform(), {380, 100});
        static_cast<engine::RectTransform&>(field.transform()).SetAnchoredPosition({-460, 0});
        field.AddComponent<engine::Image>();
        auto& input = field.AddComponent<engine::InputField>();
        // The typed text shrinks to the field's box, a little inset, and never spills onto the button.
        engine::Label& typed = SceneKit::Text(world, "Text", field.transform(), "");
        static_cast<engine::RectTransform&>(typed.transform()).SetSizeDelta({356, 84});
        input.textComponent = &typed;
        input.SetTextWithoutNotify(w.value);
        button.onClick.AddListener([&screen, label = w.label, ref = engine::Ref<engine::InputField>(&input)] {
          if (ref) screen.Submit(label, ref->text());
        });
        break;
      }
      case Widget::Kind::Toggle:
      case Widget::Kind::Checkbox:
        AddRow(AddSwitch(screen, w, name).gameObject());
        break;
    }
  }
}

}  // namespace shell
