#include "platform/QuickActions.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace platform {

namespace {

nlohmann::json ToJson(const QuickActionItem& item) {
  return {{"id", item.id},
          {"title", item.title},
          {"subtitle", item.subtitle},
          {"icon", item.icon},
          {"userInfo", item.userInfo}};
}

QuickActionItem FromJson(const nlohmann::json& json) {
  return {json.value("id", ""), json.value("title", ""), json.value("subtitle", ""), json.value("icon", ""),
          json.value("userInfo", "")};
}

std::unique_ptr<QuickActions>& Slot() {
  static std::unique_ptr<QuickActions> service;
  return service;
}

}  // namespace

QuickActions& QuickActions::Instance() {
  auto& service = Slot();
  if (!service) service = std::make_unique<QuickActions>();
  return *service;
}

void QuickActions::Install(std::unique_ptr<QuickActions> service) { Slot() = std::move(service); }

QuickActions::QuickActions(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void QuickActions::Load() {
  std::error_code ec;
  if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_);
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_array()) {
    // Keep the unreadable file aside instead of writing over it.
    in.close();
    std::filesystem::rename(file_, file_.string() + ".corrupt", ec);
    engine::Log::Warning("unreadable quick actions moved aside: " + file_.string(), "QuickActions");
    return;
  }
  for (const auto& entry : json) {
    if (entry.is_object() && entry.contains("id") && entry["id"].is_string())
      items_.push_back(FromJson(entry));
  }
}

void QuickActions::Save() const {
  if (file_.empty()) return;
  nlohmann::json json = nlohmann::json::array();
  for (const auto& item : items_) json.push_back(ToJson(item));
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const auto temp = file_.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
      engine::Log::Warning("cannot save quick actions to " + file_.string(), "QuickActions");
      return;
    }
  }
  std::filesystem::rename(temp, file_, ec);
}

const QuickActionItem* QuickActions::Find(const std::string& id) const {
  for (const auto& item : items_) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

void QuickActions::Add(QuickActionItem item) {
  for (auto& existing : items_) {
    if (existing.id == item.id) {
      existing = std::move(item);
      Save();
      return;
    }
  }
  items_.push_back(std::move(item));
  Save();
}

}  // namespace platform
