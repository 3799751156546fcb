/*
 * Checks an address, records it and passes it to whichever opener is installed. The opener and the
 * record are shared by all callers under one mutex. OpenWithSystemBrowser fits as an opener but
 * does no check of its own, so addresses should reach it through OpenURL.
 */
#include "platform/WebBrowser.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>

extern char** environ;

namespace platform {

namespace {

std::mutex mutex;
std::function<void(const std::string&)> opener;
std::vector<std::string> opened;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so the prefix must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool WebBrowser::IsAllowed(std::string_view url) {
  for (const unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
  }
  return false;
}

bool WebBrowser::OpenURL(std::string_view url) {
  if (!IsAllowed(url)) {
    engine::Log::Warning("refused to open a non-web address: " + std::string(url), "OpenURL");
    return false;
  }
  std::function<void(const std::string&)> open;
  {
    std::lock_guard lock(mutex);
    opened.emplace_back(url);
    // Copied so that it runs after the lock is released; an opener that calls back into this class
    // would otherwise deadlock.
    open = opener;
  }
  if (open) open(std::string(url));
  // True means allowed and recorded, even with no opener installed.
  return true;
}

void WebBrowser::SetOpener(std::function<void(const std::string&)> value) {
  std::lock_guard lock(mutex);
  opener = std::move(value);
}

std::vector<std::string> WebBrowser::Opened() {
  std::lock_guard lock(mutex);
  return opened;
}

void WebBrowser::ClearRecord() {
  std::lock_guard lock(mutex);
  opened.clear();
}

void WebBrowser::OpenWithSystemBrowser(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    engine::Log::Warning("cannot start the web browser", "OpenURL");
    return;
  }
  // xdg-open hands over to the browser and exits; reap it so no zombie stays.
  int status = 0;
  // Blocks the caller until xdg-open exits.
  waitpid(pid, &status, 0);
}

}  // namespace platform
