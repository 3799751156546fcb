/*
 * Keeps one process-wide text and two optional callbacks behind a mutex: a copy stores the text
 * and then notifies the hook, while a read prefers the reader over the stored text.
 */
#include "platform/Clipboard.h"

#include <mutex>

namespace platform {

namespace {
std::mutex mutex;
std::string text;
std::function<void(const std::string&)> hook;
std::function<std::string()> reader;
}  // namespace

void Clipboard::SetText(std::string value) {
  std::function<void(const std::string&)> onCopy;
  std::string copied;
  {
    std::lock_guard lock(mutex);
    text = std::move(value);
    copied = text;
    onCopy = hook;
  }
  // Called after the lock is released, because a hook that used the clipboard itself would
  // otherwise deadlock.
  if (onCopy) onCopy(copied);
}

std::string Clipboard::GetText() {
  std::function<std::string()> read;
  {
    std::lock_guard lock(mutex);
    if (!reader) return text;
    read = reader;
  }
  return read();
}

void Clipboard::SetHook(std::function<void(const std::string&)> onCopy) {
  std::lock_guard lock(mutex);
  hook = std::move(onCopy);
}

void Clipboard::SetReadHook(std::function<std::string()> read) {
  std::lock_guard lock(mutex);
  reader = std::move(read);
}

}  // namespace platform
