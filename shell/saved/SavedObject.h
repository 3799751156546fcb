#pragma once

#include <functional>
#include <string>
#include <utility>

#include "shell/utilities/UsefulExtensions.h"

namespace shell {

// A value saved under one key as JSON text and loaded on its first read.
// Subclasses that store a typed entry override both Save and Load so that a
// reopened wrapper reads back what was written.
template <class T>
class SavedObject {
 public:
  SavedObject(std::string saveString, T defaultValue, bool saveOnChange = false,
              std::function<void()> onChange = {})
      : _saveString(std::move(saveString)),
        _currentValue(defaultValue),
        _defaultValue(std::move(defaultValue)),
        _saveOnChange(saveOnChange),
        _onChanged(std::move(onChange)) {}
  virtual ~SavedObject() = default;

  const T& Value() {
    if (!IsInitialised) {
      IsInitialised = true;  // before the setter, so a change handler may read Value
      SetValue(Load());
    }
    return _currentValue;
  }

  void SetValue(T value) {
    _currentValue = std::move(value);
    if (_saveOnChange) Save();
    if (_onChanged) _onChanged();
  }

  // The value in memory, without loading.
  const T& Get() const { return _currentValue; }

  virtual void Save() { UsefulExtensions::SaveClass<T>(_saveString, _currentValue); }

 protected:
  virtual T Load() { return UsefulExtensions::GetClass<T>(_saveString, _defaultValue); }

  std::string _saveString;
  T _currentValue;

 public:
  bool IsInitialised = false;

 protected:
  T _defaultValue;
  bool _saveOnChange;
  std::function<void()> _onChanged;
};

}  // namespace shell
