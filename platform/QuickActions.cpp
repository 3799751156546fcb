/*
 * Keeps a list of quick actions in memory and mirrors it to a JSON file. The constructor loads the
 * file once; after that each Add rewrites it whole from the list, so edits made to the file while
 * the service lives are lost at the next Add. With an empty path both loading and saving do
 * nothing.
 */
#include "platform/QuickActions.h"

#include "base/TextFile.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "platform/SetAside.h"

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

QuickActionItem FromJson(const engine::JsonFields& fields) {
  return {fields.Text("id", ""), fields.Text("title", ""), fields.Text("subtitle", ""),
          fields.Text("icon", ""), fields.Text("userInfo", "")};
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

// Destroys the previous service, so references obtained from Instance() before this call dangle.
// After installing null, the next Instance() makes a fresh in-memory one.
void QuickActions::Install(std::unique_ptr<QuickActions> service) { Slot() = std::move(service); }

QuickActions::QuickActions(std::filesystem::path file) : file_(std::move(file)) { Load(); }

std::optional<std::vector<QuickActionItem>> QuickActions::Parse(std::string_view text,
                                                                const std::string& name) {
  const auto json = engine::Json::Parse(text);
  if (!json || !json->is_array()) return std::nullopt;
  std::vector<QuickActionItem> items;
  for (std::size_t i = 0; i < json->size(); ++i) {
    const auto& entry = (*json)[i];
    const engine::JsonFields fields(entry, name, "[" + std::to_string(i) + "]");
    // An entry without an id cannot be matched to an action; the others are kept.
    if (entry.is_object() && !fields.Text("id", "").empty()) items.push_back(FromJson(fields));
  }
  return items;
}

void QuickActions::Load() {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is missing still counts as
  // present and goes on to the read below.
  if (file_.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
  const auto text = base::ReadTextFile(file_, base::TextFileCap::kSavedRecord);
  auto items = text ? Parse(text.value(), file_.filename().string()) : std::nullopt;
  if (!items) {
    // Keep the unusable file aside instead of writing over it.
    SetAside(file_, "quick actions",
             text ? file_.string() + ": damaged content, not a JSON list" : text.error().message,
             "QuickActions");
    return;
  }
  items_ = *std::move(items);
}

void QuickActions::Save() const {
  if (file_.empty()) return;
  nlohmann::json json = nlohmann::json::array();
  for (const auto& item : items_) json.push_back(ToJson(item));
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const auto temp = file_.string() + ".tmp";
  {
    // Written beside the target and renamed over it, so an interrupted write leaves the previous
    // file whole. The block closes the stream before the rename.
    std::ofstream out(temp, std::ios::trunc);
    // Invalid UTF-8 in a field is replaced; the default handler would throw instead.
    out << json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
      engine::Log::Warning("cannot save quick actions to " + file_.string(), "QuickActions");
      return;
    }
  }
  std::filesystem::rename(temp, file_, ec);
}

// The pointer leads into the list, so an Add that grows the list can leave it dangling.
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
