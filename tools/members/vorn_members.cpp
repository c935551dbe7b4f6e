// vorn-members: prints, as JSON, every class registered once the bootstrap of
// statics of the engine and the game has run: its name, the class it extends,
// the C++ class its builder described (where one did) and the names of its
// own members, instance and static. check.py holds these tables against the
// public members of the headers.

#include <cxxabi.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/Statics.h"
#include "runtime/Reflect.h"

namespace {

nlohmann::json cppName(const std::type_info* type) {
  if (!type) return nullptr;
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                    &std::free);
  return status == 0 ? std::string(name.get()) : std::string(type->name());
}

}  // namespace

int main() {
  game::initStatics();
  nlohmann::json classes = nlohmann::json::array();
  for (const runtime::ClassInfo* cls : runtime::registeredClasses()) {
    nlohmann::json instance = nlohmann::json::array(), statics = nlohmann::json::array();
    for (const std::string& name : cls->ownMemberNames())
      (cls->find(name)->isStatic ? statics : instance).push_back(name);
    classes.push_back({{"name", cls->name()},
                       {"super", cls->super() ? nlohmann::json(cls->super()->name()) : nlohmann::json()},
                       {"cxx", cppName(cls->cppType())},
                       {"instance", instance},
                       {"static", statics}});
  }
  std::cout << nlohmann::json{{"classes", classes}}.dump(1) << '\n';
  return 0;
}
