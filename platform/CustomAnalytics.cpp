/*
 * Wraps a design event's name in a JSON object for the recorder, and keeps the shared service in a
 * slot filled on first use or by Install.
 */
#include "platform/CustomAnalytics.h"

namespace platform {

namespace {
std::unique_ptr<CustomAnalytics>& Slot() {
  static std::unique_ptr<CustomAnalytics> service;
  return service;
}
}  // namespace

CustomAnalytics::CustomAnalytics(std::filesystem::path file) : recorder_(std::move(file)) {}

CustomAnalytics& CustomAnalytics::Instance() {
  auto& service = Slot();
  if (!service) service = std::make_unique<CustomAnalytics>();
  return *service;
}

// Destroys the previous service, so references obtained from Instance earlier must not be used
// afterwards.
void CustomAnalytics::Install(std::unique_ptr<CustomAnalytics> service) { Slot() = std::move(service); }

void CustomAnalytics::TrackDesignEvent(const std::string& eventName) {
  recorder_.Record({{"event", eventName}, {"service", "custom"}});
}

}  // namespace platform
