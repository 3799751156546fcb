/*
 * Keeps the map behind the registry's templates and logs, under its short name, a type that
 * Resolve can't find.
 */
#include "shell/utilities/DependencyContainer.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace shell {
namespace {

// The type's own name, without its namespaces.
std::string ShortName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so it must be released with std::free; if it fails,
  // the raw type name is used.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  const std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // The last "::" outside template arguments ends the namespaces.
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    // In shell::Box<engine::Ref> only the first "::" is at depth 0, so the result is
    // Box<engine::Ref>.
    if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace

std::map<std::type_index, std::shared_ptr<void>>& DependencyContainer::_services() {
  // Built on first use, so a Register during static initialisation already finds the map.
  static std::map<std::type_index, std::shared_ptr<void>> services;
  return services;
}

void DependencyContainer::LogMissing(const std::type_info& type) {
  engine::Log::Error("Сервис " + ShortName(type) + " не зарегистрирован");
}

}  // namespace shell
