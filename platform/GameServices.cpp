/*
 * Keeps achievements and leaderboards in memory and mirrors them to one JSON file. The constructor
 * reads the file through the same AddAchievement and SetScore that later calls use, so saved and
 * live data obey the same rules. UnlockAchievement and ReportScore change the state and then write
 * the whole file again, while SetScore on its own changes memory only. Scores are stored in the
 * order players were added, and ranking is worked out on a copy when asked for.
 */
#include "platform/GameServices.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "base/TextFile.h"
#include "engine/core/Log.h"
#include "platform/SetAside.h"

namespace platform {
namespace {

constexpr const char* Tag = "GameServices";

std::unique_ptr<GameServices>& Slot() {
  static std::unique_ptr<GameServices> service;
  return service;
}

// rank is left out because Scores works it out anew each time.
nlohmann::json ToJson(const LeaderboardScore& score) {
  return {{"userId", score.userId}, {"userName", score.userName}, {"value", score.value}};
}

// Each contains check comes before the lookup, since operator[] on a const json must not be given
// a missing key. A value of 12.5 fails, as only whole numbers count.
bool IsScore(const nlohmann::json& entry) {
  return entry.is_object() && entry.contains("userId") && entry["userId"].is_string() &&
         !entry["userId"].get<std::string>().empty() && entry.contains("value") &&
         entry["value"].is_number_integer();
}

}  // namespace

GameServices& GameServices::Instance() {
  auto& service = Slot();
  if (!service) service = std::make_unique<GameServices>();
  return *service;
}

// Destroys the service held before, so references taken from Instance() earlier must not be used
// afterwards. After a null one, Instance() makes a memory-only service.
void GameServices::Install(std::unique_ptr<GameServices> service) { Slot() = std::move(service); }

GameServices::GameServices(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void GameServices::Load() {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link with a missing target still goes on to the
  // read instead of passing for a first run.
  if (file_.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
  const auto text = base::ReadTextFile(file_, base::TextFileCap::kSavedRecord);
  if (!text.ok()) {
    // Kept aside rather than written over: the unlocks in it are the player's.
    SetAside(file_, "achievements and leaderboards", text.error().message, Tag);
    return;
  }
  const auto json = nlohmann::json::parse(text.value(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    SetAside(file_, "achievements and leaderboards",
             file_.string() + (json.is_discarded() ? ": damaged content, not JSON"
                                                   : ": damaged content, not a JSON object"),
             Tag);
    return;
  }
  if (json.contains("userId") && json["userId"].is_string() && !json["userId"].get<std::string>().empty())
    userId_ = json["userId"].get<std::string>();
  if (json.contains("achievements") && json["achievements"].is_array()) {
    for (const auto& id : json["achievements"])
      if (id.is_string()) AddAchievement(id.get<std::string>());
  }
  if (!json.contains("leaderboards") || !json["leaderboards"].is_object()) return;
  for (const auto& [board, entries] : json["leaderboards"].items()) {
    if (!entries.is_array()) continue;
    for (const auto& entry : entries) {
      if (!IsScore(entry)) continue;
      const std::string name = entry.contains("userName") && entry["userName"].is_string()
                                   ? entry["userName"].get<std::string>()
                                   : std::string();
      // A player listed twice on a board ends up with one entry holding the higher value.
      SetScore(board, entry["userId"].get<std::string>(), name, entry["value"].get<std::int64_t>());
    }
  }
}

bool GameServices::AddAchievement(const std::string& id) {
  // The set decides whether the list grows, so both hold the same ids and a repeat in the file is
  // dropped.
  if (id.empty() || !unlocked_.insert(id).second) return false;
  achievements_.push_back(id);
  return true;
}

void GameServices::Save() const {
  if (file_.empty()) return;
  nlohmann::json boards = nlohmann::json::object();
  for (const auto& [board, scores] : leaderboards_) {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& score : scores) entries.push_back(ToJson(score));
    boards[board] = std::move(entries);
  }
  const nlohmann::json json{{"userId", userId_}, {"achievements", achievements_}, {"leaderboards", boards}};
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Written beside the real file and renamed over it at the end, so a write found to have failed
  // leaves the earlier save in place.
  const auto temp = file_.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw.
    out << json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
      engine::Log::Warning("cannot save achievements and leaderboards to " + file_.string(), Tag);
      return;
    }
  }
  std::filesystem::rename(temp, file_, ec);
}

bool GameServices::IsAchievementUnlocked(const std::string& id) const { return unlocked_.contains(id); }

bool GameServices::UnlockAchievement(const std::string& id) {
  if (!AddAchievement(id)) return false;
  engine::Log::Info("achievement unlocked: " + id, Tag);
  Save();
  return true;
}

void GameServices::ReportScore(const std::string& leaderboard, std::int64_t score) {
  SetScore(leaderboard, userId_, {}, score);
  Save();
}

void GameServices::SetScore(const std::string& leaderboard, const std::string& userId,
                            const std::string& userName, std::int64_t score) {
  if (leaderboard.empty() || userId.empty()) return;
  auto& scores = leaderboards_[leaderboard];
  auto& places = scoreIndex_[leaderboard];
  // The index is the place the new entry is about to take, 2 for a third player. It stays right
  // because entries are only appended, never removed or reordered.
  const auto [place, added] = places.try_emplace(userId, scores.size());
  if (added) {
    scores.push_back({userId, userName, score, 0});
    return;
  }
  LeaderboardScore& found = scores[place->second];
  // With 12 stored, a report of 9 keeps 12 and one of 15 raises it. The empty name that
  // ReportScore passes leaves a known name alone.
  found.value = std::max(found.value, score);
  if (!userName.empty()) found.userName = userName;
}

std::vector<LeaderboardScore> GameServices::Scores(const std::string& leaderboard) const {
  const auto board = leaderboards_.find(leaderboard);
  if (board == leaderboards_.end()) return {};
  std::vector<LeaderboardScore> ranked = board->second;
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const LeaderboardScore& a, const LeaderboardScore& b) { return a.value > b.value; });
  // Equal scores still get ranks of their own: 30, 20, 20 become 1, 2, 3.
  for (std::size_t i = 0; i < ranked.size(); ++i) ranked[i].rank = static_cast<int>(i) + 1;
  return ranked;
}

void GameServices::LoadScores(
    const std::string& leaderboard,
    const std::function<void(const std::vector<LeaderboardScore>&)>& onLoaded) const {
  if (onLoaded) onLoaded(Scores(leaderboard));
}

}  // namespace platform
