/*
 * Holds the one table of services, keyed by type, and logs a service that was asked for but not
 * registered. The table is made on first use, so its callers do not depend on the order of static
 * initialisation.
 */
#include "shell/DependencyContainer.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/Log.h"

namespace shell {
namespace {

// The type's own name, without its namespaces.
std::string ShortName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // "shell::GameLoader" becomes "GameLoader".
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

std::map<std::type_index, std::shared_ptr<void>>& DependencyContainer::_services() {
  static std::map<std::type_index, std::shared_ptr<void>> services;
  return services;
}

void DependencyContainer::LogMissing(const std::type_info& type) {
  engine::Log::Error("Сервис " + ShortName(type) + " не зарегистрирован");
}

}  // namespace shell
