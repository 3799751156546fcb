#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "board/rules/CenterStrength.h"
#include "board/rules/OperationType.h"
#include "engine/math/Color.h"

namespace board {

// One strength band of an operation in the explainer: its value range (both
// ends included), its explanation and the icon's colour.
struct OperationSettings {
  board::CenterStrength centerStrength = board::CenterStrength::Low;
  int minRange = 0;
  int maxRange = 0;
  std::string operationTutorialLocalizationID;
  engine::Color operationColor = engine::Color::white();
};

// What the explainer shows of one operation.
struct Operation {
  board::OperationType OperationType = board::OperationType::Add;
  std::string operationIcon;  // sprite id
  std::string localizationID;
  std::vector<board::OperationSettings> OperationSettings;
};

// The explainer's authored data, from assets/operations.json:
// {"Operations": [{"OperationType": "Add", "operationIcon": "...", "localizationID": "...",
//   "OperationSettings": [{"centerStrength": "Low", "minRange": 10, "maxRange": 25,
//   "operationTutorialLocalizationID": "...", "operationColor": [r, g, b, a]}]}]}
struct OperationSO {
  static constexpr std::string_view DefaultName = "operations.json";

  std::vector<Operation> Operations;

  std::string GetLocalizedCommonText(const Operation& operation) const;
  std::string GetLocalizedTutorialText(const board::OperationSettings& settings) const;

  static base::Result<OperationSO> Parse(std::string_view jsonText, std::string_view sourceName);
  static base::Result<OperationSO> Load(std::string_view name = DefaultName);
};

}  // namespace board
