#pragma once

#include "shell/LocalizationData.h"

#include "engine/core/Event.h"

#include <optional>

namespace shell {

// Loads the built-in sheet "LocData" on first use and keeps it for the run.
class LocalizationIO {
 public:
  static constexpr const char* _file = "LocData";

  static inline engine::Event<> sheetChanged;

  // The loaded asset, or none when it is missing or unreadable.
  static const LocalizationData* Data();
  // Replaces the asset (tools and tests) and announces the change.
  static void SetData(std::optional<LocalizationData> data);
  // Drops the asset; the next use loads it again.
  static void Unload();

 private:
  static void Load();

  static inline std::optional<LocalizationData> data_;
  static inline bool loaded_ = false;
};

}  // namespace shell
