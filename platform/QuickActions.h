#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct QuickActionItem {
  std::string id;
  std::string title;
  std::string subtitle;
  std::string icon;
  std::string userInfo;
};

// Home-screen quick actions, saved as JSON in the data folder.
class QuickActions {
 public:
  // An empty path keeps the actions in memory only.
  explicit QuickActions(std::filesystem::path file = {});

  // The device's service: in memory until PlatformDataFolder::Open(), then
  // saved as quick-actions.json in the data folder.
  static QuickActions& Instance();
  static void Install(std::unique_ptr<QuickActions> service);

  const QuickActionItem* Find(const std::string& id) const;
  // Adds the action, or replaces the one with the same id, and saves.
  void Add(QuickActionItem item);
  const std::vector<QuickActionItem>& Items() const { return items_; }

  // The actions saved in `text` (`name` names the file in warnings); none
  // when the text is not a JSON list at all.
  static std::optional<std::vector<QuickActionItem>> Parse(std::string_view text, const std::string& name);

 private:
  void Load();
  void Save() const;

  std::filesystem::path file_;
  std::vector<QuickActionItem> items_;
};

}  // namespace platform
