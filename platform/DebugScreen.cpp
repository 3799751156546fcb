/*
 * Builds a debug screen as a flat list of widgets and drives them by label. The adding methods
 * fill in a Widget with the callbacks its kind needs and pass it to Add, which refreshes it once
 * and stores it. Press, Submit and SetTicked then look a widget up and run its callback, and
 * RefreshWidgets pulls current values through the refresh callbacks.
 */
#include "platform/DebugScreen.h"

#include <utility>

namespace platform::debugger {

namespace {

Widget Make(Widget::Kind kind, std::string label) {
  Widget w;
  w.kind = kind;
  w.label = std::move(label);
  return w;
}

}  // namespace

// A widget without a refresh callback keeps its value, so fixed texts and plain checkboxes survive
// a refresh.
void Widget::Refresh() {
  if (refreshText) value = refreshText();
  if (refreshTicked) ticked = refreshTicked();
}

// Refreshes before storing, so a computed value is there from the start. The returned reference
// holds only until the next widget is added, as the vector may reallocate.
Widget& Screen::Add(Widget widget) {
  widget.Refresh();
  widgets.push_back(std::move(widget));
  return widgets.back();
}

void Screen::Label(std::string text) { Add(Make(Widget::Kind::Label, std::move(text))); }

void Screen::Label(std::string text, std::string value) {
  Widget w = Make(Widget::Kind::LabelPair, std::move(text));
  w.value = std::move(value);
  Add(std::move(w));
}

void Screen::Label(std::string label, std::function<std::string()> value, bool warning) {
  Widget w = Make(Widget::Kind::LabelPair, std::move(label));
  w.warning = warning;
  w.refreshText = std::move(value);
  Add(std::move(w));
}

void Screen::Button(std::string label, std::function<void()> callback) {
  Widget w = Make(Widget::Kind::Button, std::move(label));
  w.onPress = std::move(callback);
  Add(std::move(w));
}

void Screen::ButtonWithInput(std::string label, std::string placeholderText,
                             std::function<void(const std::string&)> callback,
                             std::function<std::string()> refreshFunc) {
  Widget w = Make(Widget::Kind::ButtonWithInput, std::move(label));
  w.placeholder = std::move(placeholderText);
  w.refreshText = std::move(refreshFunc);
  w.onSubmit = std::move(callback);
  Add(std::move(w));
}

// `value` only counts when there is no `refreshFunc`: given true and a function that returns
// false, the toggle starts unticked because Add refreshes it.
void Screen::Toggle(std::string label, bool value, std::function<void(bool)> callback,
                    std::function<bool()> refreshFunc) {
  Widget w = Make(Widget::Kind::Toggle, std::move(label));
  w.ticked = value;
  w.refreshTicked = std::move(refreshFunc);
  w.onToggle = std::move(callback);
  Add(std::move(w));
}

void Screen::CheckboxButton(std::string label, std::function<void(bool)> callback) {
  Widget w = Make(Widget::Kind::Checkbox, std::move(label));
  w.onToggle = std::move(callback);
  Add(std::move(w));
}

void Screen::AddSpace(float height) {
  Widget w = Make(Widget::Kind::Space, "");
  w.height = height;
  Add(std::move(w));
}

void Screen::RefreshWidgets() {
  for (Widget& w : widgets) w.Refresh();
}

// With duplicate labels the first one added wins. Spaces are skipped because their label is empty
// and would match an empty search.
Widget* Screen::FindMutable(std::string_view label) {
  for (Widget& w : widgets) {
    if (w.kind != Widget::Kind::Space && w.label == label) return &w;
  }
  return nullptr;
}

const Widget* Screen::Find(std::string_view label) const {
  for (const Widget& w : widgets) {
    if (w.kind != Widget::Kind::Space && w.label == label) return &w;
  }
  return nullptr;
}

// Also false when the label exists but has nothing to press, such as a plain label.
bool Screen::Press(std::string_view label) {
  Widget* w = FindMutable(label);
  if (!w || !w->onPress) return false;
  w->onPress();
  return true;
}

// The text goes to the callback only; the widget's shown value changes at the next refresh, if it
// has a refresh callback.
bool Screen::Submit(std::string_view label, const std::string& text) {
  Widget* w = FindMutable(label);
  if (!w || !w->onSubmit) return false;
  w->onSubmit(text);
  return true;
}

bool Screen::SetTicked(std::string_view label, bool ticked) {
  Widget* w = FindMutable(label);
  if (!w || !w->onToggle) return false;
  // Set before the callback runs, so code that reads the widget from there sees the new state.
  w->ticked = ticked;
  w->onToggle(ticked);
  return true;
}

}  // namespace platform::debugger
