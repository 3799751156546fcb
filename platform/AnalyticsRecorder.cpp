#include "platform/AnalyticsRecorder.h"

#include "engine/core/Log.h"

#include <fstream>

namespace platform {

AnalyticsRecorder::AnalyticsRecorder(std::filesystem::path file) : file_(std::move(file)) {}

void AnalyticsRecorder::Record(nlohmann::json event) {
  if (!file_.empty()) {
    const bool ok = Append(event);
    if (!ok && !writeFailed_) engine::Log::Warning("cannot append to " + file_.string(), "Analytics");
    writeFailed_ = !ok;
  }
  events_.push_back(std::move(event));
}

bool AnalyticsRecorder::Append(const nlohmann::json& event) const {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::ofstream out(file_, std::ios::app);
  // Invalid UTF-8 in a text field is replaced rather than losing the event.
  out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out.flush();
  return static_cast<bool>(out);
}

std::vector<nlohmann::json> AnalyticsRecorder::EventsNamed(const std::string& name) const {
  std::vector<nlohmann::json> named;
  for (const auto& event : events_) {
    if (!event.is_object()) continue;
    // A recorded event whose name is not a text is none of the named ones.
    if (const auto found = event.find("event"); found != event.end() && found->is_string() && *found == name)
      named.push_back(event);
  }
  return named;
}

}  // namespace platform
