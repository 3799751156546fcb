#include "platform/Clipboard.h"

#include <mutex>

namespace platform {

namespace {
std::mutex mutex;
std::string text;
std::function<void(const std::string&)> hook;
}  // namespace

void Clipboard::SetText(std::string value) {
  std::function<void(const std::string&)> onCopy;
  {
    std::lock_guard lock(mutex);
    text = std::move(value);
    onCopy = hook;
  }
  if (onCopy) onCopy(GetText());
}

std::string Clipboard::GetText() {
  std::lock_guard lock(mutex);
  return text;
}

void Clipboard::SetHook(std::function<void(const std::string&)> onCopy) {
  std::lock_guard lock(mutex);
  hook = std::move(onCopy);
}

}  // namespace platform
