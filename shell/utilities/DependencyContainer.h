#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace shell {

// A registry of one shared service object per type.
class DependencyContainer {
 public:
  // Replaces an earlier registration of the same type.
  template <class T>
  static void Register(std::shared_ptr<T> service) {
    _services()[std::type_index(typeid(T))] = std::move(service);
  }

  // The service registered for T; empty, with an error logged, when none is.
  template <class T>
  static std::shared_ptr<T> Resolve() {
    const auto found = _services().find(std::type_index(typeid(T)));
    if (found == _services().end() || found->second == nullptr) {
      LogMissing(typeid(T));
      return nullptr;
    }
    return std::static_pointer_cast<T>(found->second);
  }

  static void Clear() { _services().clear(); }

 private:
  static std::map<std::type_index, std::shared_ptr<void>>& _services();
  static void LogMissing(const std::type_info& type);
};

}  // namespace shell
