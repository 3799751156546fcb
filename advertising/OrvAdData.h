#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace advertising {

// One advert of the history the publisher signals report: made when it
// loads, merged by impression id with what its close tells. Saved as JSON
// with the fields' own names in this order; absent values are written null.
struct OrvAdData {
  std::optional<std::string> Id;  // the merge key; two missing ids match
  std::optional<std::string> Placement;
  std::optional<std::string> AdNetwork;
  std::optional<double> Cpm;
  std::optional<std::string> CreativeId;
  std::optional<std::string> ReviewCreativeId;
  bool IsShown = false;
  std::optional<bool> IsClicked;
  std::optional<int> Duration;  // seconds on screen
  std::optional<bool> IsSkipped;
  std::optional<std::string> Date;
  std::optional<std::string> PromotedAppId;

  // Takes what this record lacks from a newer one of the same advert; the
  // date and whether it was shown always come from the newer.
  void Update(const OrvAdData* newer);

  // The record as the document lists it: "placement" and "is_shown" always,
  // every other key only with a value (an empty text counts as none).
  nlohmann::ordered_json ToDictionary() const;

  nlohmann::ordered_json ToJson() const;
  // A saved record; fields of the wrong type read as absent.
  static OrvAdData FromJson(const nlohmann::json& json);
};

}  // namespace advertising
