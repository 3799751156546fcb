#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/boosters/BoosterButton.h"
#include "shell/SceneKit.h"

// The look of a booster button: the booster's colour and caption when
// unlocked, grey with a lock when not, a coin price or the owned count below,
// a "FREE" badge for the free use, and the finger of its first use.
namespace progression {
namespace {

using engine::Color;
using shell::BoosterType;
using shell::SceneKit;

constexpr float Size = 200;
constexpr float Spacing = 240;

struct Look {
  const char* name;
  const char* captionKey;  // in the translation sheet
  const char* sprite;
  Color color;
};

Look LookOf(BoosterType type) {
  switch (type) {
    case BoosterType::AdditionalMove:
      return {"MoveBooster", "Booster.move", "play", Color::FromBytes(92, 179, 255)};
    case BoosterType::Shuffle:
      return {"ShuffleBooster", "Booster.shuffle", "card", Color::FromBytes(169, 139, 255)};
    case BoosterType::Hammer:
      return {"HammerBooster", "Booster.hammer", "gear", Color::FromBytes(255, 160, 60)};
    case BoosterType::Hint:
      break;
  }
  return {"HintBooster", "Booster.hint", "star", Color::FromBytes(79, 224, 207)};
}

engine::Image& Picture(engine::World& world, const char* name, engine::Transform& parent,
                       engine::Vector2 size, engine::Vector2 position, Color color) {
  engine::Image& image = SceneKit::Picture(world, name, parent, size);
  static_cast<engine::RectTransform&>(image.transform()).SetAnchoredPosition(position);
  image.SetColor(color);
  image.raycastTarget = false;  // clicks go to the button itself
  return image;
}

engine::Label& Caption(engine::World& world, const char* name, engine::Transform& parent, std::string text,
                       engine::Vector2 position, float fontSize, bool translated = false) {
  engine::Label& label = translated ? SceneKit::TranslatedText(world, name, parent, std::move(text), position)
                                    : SceneKit::Text(world, name, parent, std::move(text), position);
  static_cast<engine::RectTransform&>(label.transform()).SetSizeDelta({Size, 60});
  label.SetFontSize(fontSize);
  label.SetBold(true);
  label.raycastTarget = false;
  return label;
}

void BuildLooks(engine::World& world, BoosterButton& button, const Look& look) {
  engine::Transform& root = button.transform();
  engine::GameObject& unlocked = SceneKit::Panel(world, "Unlocked", root, {Size, Size});
  Picture(world, "Icon", unlocked.transform(), {110, 110}, {0, 25}, Color::white()).SetSprite(look.sprite);
  Caption(world, "Caption", unlocked.transform(), look.captionKey, {0, -60}, 30, true);
  button.unlocked = &unlocked;
  engine::GameObject& locked = SceneKit::Panel(world, "Locked", root, {Size, Size});
  Picture(world, "Shade", locked.transform(), {Size, Size}, {}, Color::FromBytes(110, 110, 130, 235));
  Picture(world, "LockIcon", locked.transform(), {100, 100}, {}, Color::white()).SetSprite("lock");
  button.locked = &locked;
}

// The badges belong to the unlocked look: a locked button shows only its lock.
void BuildBadges(engine::World& world, BoosterButton& button) {
  engine::Transform& root = button.unlocked->transform();
  engine::Image& price =
      Picture(world, "Price", root, {170, 60}, {0, -Size * 0.5f - 20}, Color::FromBytes(255, 228, 92));
  Picture(world, "CoinIcon", price.transform(), {44, 44}, {-50, 0}, Color::white()).SetSprite("coin");
  button.priceText =
      &Caption(world, "PriceText", price.transform(), std::to_string(button.price), {20, 0}, 32);
  button.priceObj = &price.gameObject();
  engine::Image& owned = Picture(world, "OwnedNotification", root, {70, 70},
                                 {Size * 0.5f - 10, Size * 0.5f - 10}, Color::FromBytes(224, 56, 110));
  button.ownedCountText = &Caption(world, "OwnedCount", owned.transform(), "0", {}, 34);
  button.ownedObj = &owned.gameObject();
  owned.gameObject().SetActive(false);
  engine::Image& free =
      Picture(world, "Free", root, {150, 56}, {0, -Size * 0.5f - 20}, Color::FromBytes(47, 174, 79));
  // Inside its badge in every language ("БЕСПЛАТНО" shrinks to fit).
  engine::Label& freeText = Caption(world, "FreeText", free.transform(), "Ui.block.free", {}, 32, true);
  static_cast<engine::RectTransform&>(freeText.transform()).SetSizeDelta({140, 52});
  button.freeObj = &free.gameObject();
  free.gameObject().SetActive(false);
}

}  // namespace

BoosterButton& BoosterButton::Build(engine::World& world, engine::Transform& parent,
                                    const BoosterButtonSettings::Button& settings, float x) {
  const Look look = LookOf(settings.type);
  // The dimmer of the first use sorts above the match's screens, the button just above it
  // while it shows: it holds the screen but lets the button take the tap.
  engine::GameObject& fade = SceneKit::Panel(world, std::string(look.name) + "Fade", parent, {4000, 6000});
  fade.AddComponent<engine::Image>().SetColor(Color::FromBytes(0, 0, 0, 170));
  auto& shade = fade.AddComponent<engine::Canvas>();
  shade.overrideSorting = true;
  shade.sortingOrder = ShadeSortingOrder;
  fade.SetActive(false);

  engine::GameObject& object = SceneKit::Panel(world, look.name, parent, {Size, Size});
  static_cast<engine::RectTransform&>(object.transform()).SetAnchoredPosition({x, 0});
  object.AddComponent<engine::Image>().SetColor(look.color);
  object.AddComponent<engine::Button>();
  object.AddComponent<engine::CanvasGroup>();
  auto& button = object.AddComponent<BoosterButton>();
  button.boosterType = settings.type;
  button.unlockLevel = settings.unlockLevel;
  button.price = settings.price;
  button.itemNameType = settings.item;
  button.fadeImg = &fade;
  auto& highlight = object.AddComponent<engine::Canvas>();
  highlight.sortingOrder = ShadeSortingOrder + 1;
  button.highlight = &highlight;
  BuildLooks(world, button, look);
  BuildBadges(world, button);
  engine::Image& finger = Picture(world, "TutorialFinger", object.transform(), {120, 120}, {60, -150},
                                  Color::FromBytes(255, 194, 79));
  finger.SetSprite("finger");
  finger.gameObject().SetActive(false);
  button.tutorialFinger = &finger.gameObject();
  button.unlockText = &Caption(world, "UnlockText", object.transform(), "", {0, 0}, 34);
  static_cast<engine::RectTransform&>(button.unlockText->transform()).SetSizeDelta({420, 60});
  button.unlockText->gameObject().SetActive(false);
  return button;
}

std::vector<engine::Ref<BoosterButton>> BoosterButton::BuildRow(engine::World& world,
                                                                engine::Transform& parent,
                                                                const BoosterButtonSettings& settings) {
  std::vector<engine::Ref<BoosterButton>> buttons;
  const float count = static_cast<float>(settings.buttons.size());
  for (std::size_t i = 0; i < settings.buttons.size(); ++i) {
    const float x = (static_cast<float>(i) + 0.5f) * Spacing - count * Spacing * 0.5f;
    buttons.emplace_back(&Build(world, parent, settings.buttons[i], x));
  }
  return buttons;
}

}  // namespace progression
