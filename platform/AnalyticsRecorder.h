#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Keeps every analytics event in memory and appends it as one JSON object per
// line to a file (analytics.jsonl in the data folder). An empty path keeps
// the events in memory only.
class AnalyticsRecorder {
 public:
  explicit AnalyticsRecorder(std::filesystem::path file = {});

  // `event` must be an object; its "event" field names it.
  void Record(nlohmann::json event);

  const std::vector<nlohmann::json>& Events() const { return events_; }
  std::vector<nlohmann::json> EventsNamed(const std::string& name) const;
  const std::filesystem::path& File() const { return file_; }
  // The last append failed (disk full, folder missing...); events stay in memory.
  bool WriteFailed() const { return writeFailed_; }

 private:
  bool Append(const nlohmann::json& event) const;

  std::filesystem::path file_;
  std::vector<nlohmann::json> events_;
  bool writeFailed_ = false;
};

}  // namespace platform
