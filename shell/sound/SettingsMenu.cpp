/*
 * Builds the settings panel in code and runs each copy of it. BuildTemplate lays out the widgets
 * and stores the ones the menu needs in its fields; when the panel is cloned, RemapReferences
 * points those fields at the clone's widgets, and Start then binds the buttons and plays the
 * opening animation. A press on a switch goes to GameSettingsMgr, which saves and applies it, and
 * RefreshPictures then redraws from the saved values. The menu holds no switch state of its own.
 */
#include "shell/sound/SettingsMenu.h"

#include "shell/localisation/LanguageMenu.h"
#include "shell/localisation/Translator.h"
#include "shell/sound/GameSettingsMgr.h"
#include "shell/sound/PrivacyButton.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/style/UiStyle.h"

#include <string>
#include <vector>

namespace shell {

namespace {

// Makes a UI object with an Image already on it, so callers can fetch that Image or add a Button
// without checking. The cast relies on CreateUIObject giving the object a RectTransform.
engine::GameObject& Child(engine::World& world, engine::Transform& parent, const char* name,
                          engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject& object = world.CreateUIObject(name, &parent);
  auto& rect = static_cast<engine::RectTransform&>(object.transform());
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  object.AddComponent<engine::Image>();
  return object;
}

engine::Button& ButtonAt(engine::World& world, engine::Transform& parent, const char* name,
                         engine::Vector2 position) {
  return Child(world, parent, name, position, {300.0f, 160.0f}).AddComponent<engine::Button>();
}

void Picture(engine::World& world, engine::Button& button, const char* name, const char* sprite,
             engine::Ref<engine::GameObject>& slot) {
  engine::GameObject& picture = Child(world, button.transform(), name, {0.0f, 0.0f}, {120.0f, 120.0f});
  auto* image = picture.GetComponent<engine::Image>();
  image->SetSprite(sprite);
  // The picture covers the middle of its button; as a raycast target it would take the press meant
  // for the button.
  image->raycastTarget = false;
  slot = &picture;
}

// A label that shows the translation of `key` (the English text until it translates),
// `width` wide, smaller where a language's text is longer.
void Caption(engine::World& world, engine::Transform& parent, const char* name, const char* key,
             const char* text, engine::Vector2 position, float size, float width) {
  engine::GameObject& object = world.CreateUIObject(name, &parent);
  auto& rect = static_cast<engine::RectTransform&>(object.transform());
  rect.SetAnchoredPosition(position);
  // The box is 1.6 times the font size high: 72 gives 115.2 and 40 gives 64.
  rect.SetSizeDelta({width, size * 1.6f});
  auto& label = object.AddComponent<engine::Label>();
  label.SetText(text);
  label.SetFontSize(size);
  label.raycastTarget = false;
  label.shrinkToFit = true;
  auto& translator = object.AddComponent<Translator>();
  translator.key = key;
  translator._onEnable = true;
}

// The language menu's entries as each language writes its own name, in menu order.
const std::vector<std::string>& LanguageNames() {
  // Static, so the returned reference stays valid. A new language needs its entry at the same
  // position that the language menu gives it, since the drop-down shows plain text only.
  static const std::vector<std::string> names{"English",  "Français", "日本語",           "简体中文",
                                              "繁體中文", "한국어",   "Bahasa Indonesia", "Deutsch",
                                              "Español",  "Italiano", "Português",        "Русский"};
  return names;
}

}  // namespace

engine::GameObject& SettingsMenu::BuildTemplate(engine::World& world, engine::Transform* parent) {
  engine::GameObject& panel = world.CreateUIObject("SettingsMenu", parent);
  static_cast<engine::RectTransform&>(panel.transform()).SetSizeDelta({1242.0f, 2688.0f});
  auto& menu = panel.AddComponent<SettingsMenu>();
  engine::GameObject& box = Child(world, panel.transform(), "Root", {0.0f, 0.0f}, {1000.0f, 1200.0f});
  // The inner box is kept apart from the panel because Start scales only the box when the menu
  // opens.
  menu.root = &box.transform();
  menu.restoreBtn = &Child(world, box.transform(), "RestoreButton", {0.0f, -300.0f}, {600.0f, 140.0f});
  // Has an Image but no Button component, so it only shows a picture; Start keeps it visible and
  // hides the restore one.
  menu.signInBtn = &Child(world, box.transform(), "SignInButton", {0.0f, -460.0f}, {600.0f, 140.0f});
  // The platform profile the player is signed in with.
  menu.signInBtn->GetComponent<engine::Image>()->SetSprite("user");
  menu.closeSettingsButton =
      &Styled(ButtonAt(world, box.transform(), "CloseButton", {400.0f, 520.0f}), UiStyle::Close);
  menu.toggleSoundButton =
      &Styled(ButtonAt(world, box.transform(), "SoundButton", {-200.0f, 150.0f}), UiStyle::Sound);
  menu.toggleHapticButton =
      &Styled(ButtonAt(world, box.transform(), "HapticButton", {200.0f, 150.0f}), UiStyle::Sound);
  // The on and off pictures lie on the same spot at the centre of their button. Both start out
  // active here, and RefreshPictures in Start leaves one of each pair showing.
  Picture(world, *menu.toggleSoundButton, "SoundOn", "settings_sound_on", menu.soundEnabledImage);
  Picture(world, *menu.toggleSoundButton, "SoundOff", "settings_sound_off", menu.soundDisabledImage);
  Picture(world, *menu.toggleHapticButton, "HapticOn", "settings_haptic_on", menu.hapticEnabledImage);
  Picture(world, *menu.toggleHapticButton, "HapticOff", "settings_haptic_off", menu.hapticDisabledImage);
  Caption(world, box.transform(), "Title", "Settings.title", "Settings", {0.0f, 480.0f}, 72.0f, 600.0f);
  Caption(world, box.transform(), "SoundLabel", "Settings.sound", "Sound", {-200.0f, 30.0f}, 40.0f, 380.0f);
  Caption(world, box.transform(), "HapticLabel", "Settings.haptic", "Vibration", {200.0f, 30.0f}, 40.0f,
          380.0f);

  engine::Button& privacy =
      Styled(ButtonAt(world, box.transform(), "PrivacyButton", {-200.0f, -120.0f}), UiStyle::Privacy);
  // This component finds and binds its own button, so the menu keeps no reference to it and its
  // OnDestroy leaves it alone.
  privacy.gameObject().AddComponent<PrivacyButton>();
  Caption(world, privacy.transform(), "Label", "Settings.privacy", "Privacy", {0.0f, 0.0f}, 36.0f, 270.0f);

  // The drop-down opens the list of languages; its face names the setting.
  engine::GameObject& languages =
      Child(world, box.transform(), "LanguageMenu", {200.0f, -120.0f}, {300.0f, 160.0f});
  UiStyles::Set(languages, UiStyle::Language);
  auto& dropdown = languages.AddComponent<engine::Dropdown>();
  dropdown.AddOptions(LanguageNames());
  // Twelve entries of 90 make a list 1080 high, against a panel height of 2688.
  dropdown.itemHeight = 90.0f;  // all twelve fit on the screen
  languages.AddComponent<LanguageMenu>();
  Caption(world, languages.transform(), "Label", "Settings.language", "Language", {0.0f, 0.0f}, 36.0f,
          270.0f);
  // The template stays hidden; GameSettingsMgr activates each copy it makes.
  panel.SetActive(false);
  return panel;
}

// Without this a copy's fields would still name the template's widgets, and Start would bind and
// animate those instead. A widget reference added to the class needs its line here too.
void SettingsMenu::RemapReferences(const engine::CloneMap& map) {
  map.Remap(root);
  map.Remap(restoreBtn);
  map.Remap(signInBtn);
  map.Remap(closeSettingsButton);
  map.Remap(toggleSoundButton);
  map.Remap(toggleHapticButton);
  map.Remap(soundEnabledImage);
  map.Remap(soundDisabledImage);
  map.Remap(hapticEnabledImage);
  map.Remap(hapticDisabledImage);
}

void SettingsMenu::Start() {
  if (restoreBtn) restoreBtn->SetActive(false);
  if (signInBtn) signInBtn->SetActive(true);
  if (closeSettingsButton) closeSettingsButton->onClick.AddListener([this] { Close(); }, this);
  if (toggleSoundButton) toggleSoundButton->onClick.AddListener([this] { HandleSoundToggle(); }, this);
  if (toggleHapticButton) toggleHapticButton->onClick.AddListener([this] { HandleHapticToggle(); }, this);
  // Runs before the opening animation, so the box never grows with both pictures of a switch
  // showing.
  RefreshPictures();
  if (root) {
    // The box starts at nothing and grows to full size in 0.3 seconds; OutBack carries it slightly
    // past 1 before it settles.
    root->SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::DoScale(*root, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
  }
}

void SettingsMenu::OnDestroy() {
  // The listeners capture this, so they must not outlive the menu. A reference may be empty, hence
  // the check.
  for (auto* button : {closeSettingsButton.Get(), toggleSoundButton.Get(), toggleHapticButton.Get()}) {
    if (button) button->onClick.RemoveAllListeners();
  }
}

void SettingsMenu::RefreshPictures() {
  const bool sound = GameSettingsMgr::IsSoundEnabled();
  const bool haptic = GameSettingsMgr::IsHapticEnabled();
  if (soundEnabledImage) soundEnabledImage->SetActive(sound);
  if (soundDisabledImage) soundDisabledImage->SetActive(!sound);
  if (hapticEnabledImage) hapticEnabledImage->SetActive(haptic);
  if (hapticDisabledImage) hapticDisabledImage->SetActive(!haptic);
}

// The manager flips the saved value first, so the redraw reads the new one. With no manager
// nothing is flipped and the pictures simply show the saved state again.
void SettingsMenu::HandleSoundToggle() {
  if (GameSettingsMgr::Agent) GameSettingsMgr::Agent->HandleSoundToggle();
  RefreshPictures();
}

void SettingsMenu::HandleHapticToggle() {
  if (GameSettingsMgr::Agent) GameSettingsMgr::Agent->HandleHapticToggle();
  RefreshPictures();
}

// The component sits on the panel's top object, so the whole copy goes; OnDestroy then unbinds the
// buttons.
void SettingsMenu::Close() { world().Destroy(&gameObject()); }

}  // namespace shell
