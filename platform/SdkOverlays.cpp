/*
 * Builds the advert, banner, purchase and privacy panels once per world, then shows or hides each
 * one by polling the SDK on every Update. The panels decide nothing themselves: a button calls
 * into the SDK, and the next sync picks up the changed state. A flag per panel remembers whether
 * it was open, so its texts are translated only on the step from closed to open. The translator is
 * shared by all worlds and can be set before any overlay exists.
 */
#include "platform/SdkOverlays.h"

#include "platform/PublisherSdk.h"

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <cmath>
#include <functional>

namespace platform {

namespace {

// A function-local static is made on first use, so setting a translator during start-up does not
// depend on the order in which files are initialised.
SdkOverlays::Translate& Translator() {
  static SdkOverlays::Translate translate;
  return translate;
}

engine::RectTransform& Rect(engine::GameObject& object) {
  // The cast is unchecked: the object must carry a RectTransform, as those made with
  // CreateUIObject here do.
  return static_cast<engine::RectTransform&>(object.transform());
}

engine::GameObject& Panel(engine::World& world, engine::Transform& parent, const char* name,
                          engine::Vector2 size, engine::Vector2 position, engine::Color color) {
  engine::GameObject& panel = world.CreateUIObject(name, &parent);
  Rect(panel).SetSizeDelta(size);
  Rect(panel).SetAnchoredPosition(position);
  panel.AddComponent<engine::Image>().SetColor(color);
  return panel;
}

engine::Label& Text(engine::World& world, engine::Transform& parent, const char* name,
                    const std::string& text, engine::Vector2 position, float fontSize) {
  engine::GameObject& object = world.CreateUIObject(name, &parent);
  Rect(object).SetSizeDelta({1000.0f, fontSize * 1.6f});
  Rect(object).SetAnchoredPosition(position);
  auto& label = object.AddComponent<engine::Label>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  // Labels take no part in hit tests, so a tap on a caption lands on the button beneath it.
  label.raycastTarget = false;
  return label;
}

engine::GameObject& ButtonWith(engine::World& world, engine::Transform& parent, const char* name,
                               const char* caption, engine::Vector2 position, std::function<void()> onClick) {
  engine::GameObject& object =
      Panel(world, parent, name, {360.0f, 140.0f}, position, {0.95f, 0.95f, 0.95f, 1.0f});
  auto& button = object.AddComponent<engine::Button>();
  button.onClick.AddListener(std::move(onClick));
  engine::Label& label = Text(world, object.transform(), "Caption", caption, {0.0f, 0.0f}, 48.0f);
  label.SetColor({0.1f, 0.1f, 0.1f, 1.0f});
  // Replaces the 1000-wide default from Text, leaving a margin inside the 360 by 140 button: 20 on
  // the left and right, 10 above and below.
  Rect(label.gameObject()).SetSizeDelta({320.0f, 120.0f});
  return object;
}

// Falls back to the English text both when no translator is set and when the translator returns an
// empty string for the key.
std::string Translated(const std::string& key, const std::string& english) {
  std::string translated = Translator() ? Translator()(key) : std::string();
  return translated.empty() ? english : translated;
}

}  // namespace

SdkOverlays& SdkOverlays::In(engine::World& world) {
  if (auto* existing = world.FindObjectOfType<SdkOverlays>(true)) return *existing;
  engine::GameObject& root = world.CreateUIObject(CanvasName);
  // Keeps the canvas across scene loads, so an advert or purchase in progress does not lose its
  // panel.
  root.DontDestroyOnLoad();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = 1000;  // above every screen of the game
  auto& overlays = root.AddComponent<SdkOverlays>();
  // Build uses world() and transform(), so it runs only once the component is attached to the
  // root.
  overlays.Build();
  return overlays;
}

void SdkOverlays::Build() {
  engine::World& w = world();
  engine::Transform& root = transform();
  // Buttons look the SDK up at each press instead of holding a reference, which would dangle once
  // another SDK is installed.
  auto sdk = []() -> PublisherSdk& { return PublisherSdk::Instance(); };

  // Each text with its key in the sheet, put in the language of the moment its overlay opens.
  engine::GameObject* on = nullptr;
  // `on` is captured by reference and names the panel a text belongs to, so it must be set to the
  // new panel before that panel's first keyed() call. Translations can be longer than the English,
  // hence the shrinking.
  const auto keyed = [this, &on](engine::Label& label, const char* key) {
    label.shrinkToFit = true;
    // The label's current text is stored as the English fallback, so the label must already hold
    // its English wording here.
    texts_.push_back({&label, key, label.text(), on});
  };
  const auto caption = [](engine::GameObject& button) -> engine::Label& {
    return *button.GetComponentInChildren<engine::Label>(true);
  };

  engine::GameObject& advert =
      Panel(w, root, "AdvertisementPanel", {1242.0f, 2688.0f}, {0.0f, 0.0f}, {0.05f, 0.05f, 0.08f, 0.97f});
  on = &advert;
  keyed(Text(w, advert.transform(), "Title", "Advertisement", {0.0f, 600.0f}, 90.0f), "Sdk.advert");
  // Not keyed: SyncAdvert writes this label itself, as a number or as the reward text.
  advertCountdown_ = &Text(w, advert.transform(), "Countdown", "", {0.0f, 0.0f}, 160.0f);
  advertCountdown_->shrinkToFit = true;
  advertClose_ = &ButtonWith(w, advert.transform(), "CloseButton", "Close", {0.0f, -900.0f},
                             [sdk] { sdk().Ads().PressClose(); });
  keyed(caption(*advertClose_.Get()), "Sdk.close");
  advertPanel_ = &advert;

  engine::GameObject& banner =
      Panel(w, root, "BannerPanel", {1242.0f, 160.0f}, {0.0f, -1264.0f}, {0.9f, 0.9f, 0.9f, 1.0f});
  on = &banner;
  engine::Label& bannerTitle = Text(w, banner.transform(), "Title", "Advertisement", {0.0f, 0.0f}, 40.0f);
  bannerTitle.SetColor({0.2f, 0.2f, 0.2f, 1.0f});
  // Shares its key with the advert's title but is listed under the banner, so each is translated
  // when its own panel opens.
  keyed(bannerTitle, "Sdk.advert");
  banner.AddComponent<engine::Button>();  // a banner swallows taps rather than passing them to the game
  banner_ = &banner;

  engine::GameObject& purchase =
      Panel(w, root, "PurchasePanel", {1000.0f, 900.0f}, {0.0f, 0.0f}, {0.15f, 0.15f, 0.2f, 0.98f});
  on = &purchase;
  keyed(Text(w, purchase.transform(), "Title", "Confirm your purchase", {0.0f, 300.0f}, 60.0f),
        "Sdk.confirmpurchase");
  purchaseProduct_ = &Text(w, purchase.transform(), "Product", "", {0.0f, 150.0f}, 40.0f);
  purchasePrice_ = &Text(w, purchase.transform(), "Price", "", {0.0f, 20.0f}, 80.0f);
  keyed(caption(ButtonWith(w, purchase.transform(), "BuyButton", "Buy", {-220.0f, -280.0f},
                           [sdk] { sdk().Store().PressBuy(); })),
        "Sdk.buy");
  keyed(caption(ButtonWith(w, purchase.transform(), "CancelButton", "Cancel", {220.0f, -280.0f},
                           [sdk] { sdk().Store().PressCancel(); })),
        "Sdk.cancel");
  purchasePanel_ = &purchase;

  engine::GameObject& consent =
      Panel(w, root, "PrivacyPanel", {1000.0f, 1000.0f}, {0.0f, 0.0f}, {0.15f, 0.15f, 0.2f, 0.98f});
  on = &consent;
  keyed(Text(w, consent.transform(), "Title", "Privacy settings", {0.0f, 350.0f}, 60.0f), "Privacy.title");
  engine::Label& question = Text(w, consent.transform(), "Text", "Allow personalised adverts and analytics?",
                                 {0.0f, 130.0f}, 40.0f);
  static_cast<engine::RectTransform&>(question.transform()).SetSizeDelta({900.0f, 200.0f});
  question.wordWrap = true;
  keyed(question, "Privacy.text");
  engine::GameObject& accept =
      ButtonWith(w, consent.transform(), "AcceptButton", "Accept", {-220.0f, -300.0f}, [sdk] {
        // One button answers both questions, and both answers are in place before the screen
        // closes.
        sdk().Consent().SetAdsConsent(true);
        sdk().Consent().SetAnalyticsConsent(true);
        sdk().Consent().Close();
      });
  engine::GameObject& decline =
      ButtonWith(w, consent.transform(), "DeclineButton", "Decline", {220.0f, -300.0f}, [sdk] {
        sdk().Consent().SetAdsConsent(false);
        sdk().Consent().SetAnalyticsConsent(false);
        sdk().Consent().Close();
      });
  keyed(caption(accept), "Privacy.accept");
  keyed(caption(decline), "Privacy.decline");
  consentPanel_ = &consent;
  // Sets every panel to the SDK's present state at once, so those with nothing to show are hidden
  // without waiting for the first Update.
  Sync(PublisherSdk::Instance());
}

void SdkOverlays::Update() { Sync(PublisherSdk::Instance()); }

void SdkOverlays::Sync(PublisherSdk& sdk) {
  SyncAdvert(sdk);
  const bool bannerShown = sdk.Ads().BannerVisible();
  if (bannerShown && !bannerShown_) TranslateTexts(banner_.Get());
  bannerShown_ = bannerShown;
  if (banner_) banner_->SetActive(bannerShown);
  SyncPurchase(sdk);
  SyncConsent(sdk);
}

void SdkOverlays::SyncAdvert(PublisherSdk& sdk) {
  const auto& overlay = sdk.Ads().Overlay();
  if (overlay && !advertOpen_) {
    TranslateTexts(advertPanel_.Get());
    // Looked up once per advert and kept, because the countdown label needs it only at the end and
    // is rewritten on every sync.
    rewardEarned_ = Translated("Sdk.rewardearned", "Reward earned");
  }
  // Recorded before the early return below, so that closing clears the flag and the next advert is
  // translated afresh.
  advertOpen_ = overlay.has_value();
  if (advertPanel_) advertPanel_->SetActive(overlay.has_value());
  if (!overlay) return;
  if (advertCountdown_) {
    // Rounding up keeps a number on screen until the time has fully run out: 4.2 shows 5, 0.3
    // shows 1, and 0 gives way to the reward text, or to nothing when no reward was earned.
    const int seconds = static_cast<int>(std::ceil(overlay->remaining));
    advertCountdown_->SetText(seconds > 0 ? std::to_string(seconds)
                                          : (overlay->rewardEarned ? rewardEarned_ : std::string()));
  }
  if (advertClose_) advertClose_->SetActive(overlay->closeVisible);
}

void SdkOverlays::SyncPurchase(PublisherSdk& sdk) {
  const auto confirmation = sdk.Store().Confirmation();
  if (confirmation && !purchaseOpen_) TranslateTexts(purchasePanel_.Get());
  purchaseOpen_ = confirmation.has_value();
  if (purchasePanel_) purchasePanel_->SetActive(confirmation.has_value());
  if (!confirmation) return;
  // The product and price come from the store on each sync and bypass the translation table.
  if (purchaseProduct_) purchaseProduct_->SetText(confirmation->productId);
  if (purchasePrice_) purchasePrice_->SetText(confirmation->priceText);
}

// Texts already on screen keep their language; a new translator takes effect when a panel next
// opens. An empty one brings back the English.
void SdkOverlays::SetTranslator(Translate translate) { Translator() = std::move(translate); }

void SdkOverlays::SyncConsent(PublisherSdk& sdk) {
  const bool open = sdk.Consent().IsOpen();
  if (open && !consentOpen_) TranslateTexts(consentPanel_.Get());
  consentOpen_ = open;
  if (consentPanel_) consentPanel_->SetActive(open);
}

void SdkOverlays::TranslateTexts(const engine::GameObject* panel) {
  for (KeyedText& text : texts_) {
    // Works from the stored key and English text, not from what the label shows, so it can be
    // repeated after any change of language.
    if (text.panel == panel && text.label) text.label->SetText(Translated(text.key, text.english));
  }
}

}  // namespace platform
