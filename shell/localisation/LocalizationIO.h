#pragma once

#include "shell/localisation/LocalizationData.h"

#include "engine/core/Event.h"

#include <optional>

namespace shell {

// Loads the built-in sheet "LocData" on first use and keeps it for the run. A
// sheet that is missing, unreadable or without a language is logged as an error
// that names the file and the reason, and the English texts built into the
// program stand in for it, so no label is left blank.
class LocalizationIO {
 public:
  static constexpr const char* _file = "LocData";
  static constexpr const char* SheetFileName = "LocData.json";

  static inline engine::Event<> sheetChanged;

  // The loaded asset (or the built-in English stand-in); none only after SetData(none).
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
