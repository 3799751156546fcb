/*
 * Builds a hidden banner and shows it once when storage fails. The listener only drops the first
 * error text into a mutex-guarded mailbox, since it may run on another thread; Update picks the
 * text up, shows the banner, times it and then sets done_. Work on the UI objects after Build thus
 * stays in Update.
 */
#include "shell/saved/SaveFailureNotice.h"

#include "shell/localisation/Translator.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace shell {

namespace {

engine::RectTransform& Rect(engine::GameObject& object) {
  return static_cast<engine::RectTransform&>(object.transform());
}

engine::Label& Line(engine::World& world, const char* name, engine::Transform& parent, const char* text,
                    float y, float size) {
  engine::GameObject& object = world.CreateUIObject(name, &parent);
  Rect(object).SetSizeDelta({1140.0f, size * 2.4f});
  Rect(object).SetAnchoredPosition({0.0f, y});
  auto& label = object.AddComponent<engine::Label>();
  label.SetText(text);
  label.SetFontSize(size);
  label.raycastTarget = false;
  label.shrinkToFit = true;
  return label;
}

}  // namespace

SaveFailureNotice& SaveFailureNotice::Build(engine::World& world, engine::Transform* parent) {
  engine::GameObject& root = world.CreateUIObject("SaveFailureNotice", parent);
  auto& notice = root.AddComponent<SaveFailureNotice>();
  // The banner is a child object, so hiding it leaves the notice's own object active and Update
  // running.
  engine::GameObject& banner = world.CreateUIObject("Banner", &root.transform());
  Rect(banner).SetSizeDelta({1242.0f, 260.0f});
  Rect(banner).SetAnchoredPosition({0.0f, 1150.0f});
  auto& background = banner.AddComponent<engine::Image>();
  background.SetColor({0.55f, 0.08f, 0.08f, 0.92f});
  background.raycastTarget = false;  // the game goes on under it
  notice.title = &Line(world, "Title", banner.transform(), "Your progress cannot be saved", 50.0f, 52.0f);
  notice.title->gameObject().AddComponent<Translator>().key = TitleKey;
  notice.reason = &Line(world, "Reason", banner.transform(), "", -55.0f, 28.0f);
  notice.banner = &banner;
  banner.SetActive(false);
  return notice;
}

void SaveFailureNotice::Awake() {
  engine::StorageFailures& failures = world().System<engine::Prefs>().Failures();
  // A weak pointer, so that the listener neither keeps the mailbox alive nor touches the
  // component: once the mailbox is gone, lock() gives null and the report is dropped.
  std::weak_ptr<Mailbox> mailbox = mailbox_;
  // Subscribing before asking for First() leaves no gap: a failure in between reaches the mailbox
  // one way or the other, and the check for an empty mailbox keeps the text that got there first.
  token_ = failures.Subscribe([mailbox](const base::Error& error) {
    if (const auto box = mailbox.lock()) {
      std::lock_guard lock(box->mutex);
      if (!box->first) box->first = error.message;
    }
  });
  // A failure before the scene was built (the saved data opened at start-up).
  if (const auto earlier = failures.First()) {
    std::lock_guard lock(mailbox_->mutex);
    if (!mailbox_->first) mailbox_->first = earlier->message;
  }
}

void SaveFailureNotice::OnDestroy() { world().System<engine::Prefs>().Failures().Unsubscribe(token_); }

bool SaveFailureNotice::Showing() const { return banner && banner->activeSelf(); }

void SaveFailureNotice::Update() {
  if (done_) return;
  if (Showing()) {
    // Unscaled time, so a paused or slowed game does not keep the banner up longer.
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (shownFor_ >= ShowSeconds) {
      banner->SetActive(false);
      // The mailbox still holds its text, so without this flag the next frame would show the
      // banner again.
      done_ = true;
    }
    return;
  }
  std::optional<std::string> why;
  {
    // Copies the text under the lock and shows it afterwards, so a reporting thread does not wait
    // for logging and UI work.
    std::lock_guard lock(mailbox_->mutex);
    why = mailbox_->first;
  }
  if (why) Show(*why);
}

void SaveFailureNotice::Show(const std::string& why) {
  engine::Log::Warning("progress cannot be saved: " + why, "Storage");
  if (reason) reason->SetText(why);
  shownFor_ = 0.0f;
  if (banner) banner->SetActive(true);
}

}  // namespace shell
