#pragma once

#include <string>

#include "engine/text/DateTime.h"

namespace shell {

// A date-time saved as the decimal text of its UTC file time, loaded on its
// first read.
class SavedDateTime {
 public:
  SavedDateTime(std::string saveString, engine::DateTime defaultValue, bool saveOnChange = false);
  virtual ~SavedDateTime() = default;

  engine::DateTime Value();
  void SetValue(engine::DateTime value);
  // The value in memory, without loading.
  engine::DateTime Get() const { return _currentValue; }
  virtual void Save();

 private:
  std::string _saveString;
  engine::DateTime _currentValue;

 public:
  bool IsInitialised = false;

 private:
  engine::DateTime _defaultValue;
  bool _saveOnChange;
};

}  // namespace shell
