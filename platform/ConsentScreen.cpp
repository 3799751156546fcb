#include "platform/ConsentScreen.h"

namespace platform {

void ConsentScreen::Show(std::function<void()> onClosed) {
  // Opening it again while open keeps the first caller's callback.
  if (open_) return;
  open_ = true;
  onClosed_ = OnceCallback<>(std::move(onClosed));
}

void ConsentScreen::Close() {
  if (!open_) return;
  open_ = false;
  onClosed_();
}

}  // namespace platform
