// vorn-members: prints, as JSON, every class registered once the bootstrap of
// statics of the engine and the game has run: its name, the class it extends,
// the C++ class its builder described (where one did), the names of its own
// members, instance and static, the argument counts by name of the methods
// and the constructor where the builder knows them (the fewest and the most),
// and whether instances can be made without arguments. check.py holds these
// tables against the public members of the headers.

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/Statics.h"
#include "runtime/Reflect.h"

namespace {

// The demangler need not know every mangling of a template argument (one
// compiler's for the address of an array's element is newer than it), so a
// name it refuses is read here as far as the check needs it: the scoped class
// name, with "<...>" standing for the arguments. Anything else stays mangled.
std::string scopedName(const std::string& mangled) {
  size_t at = 0;
  bool nested = !mangled.empty() && mangled[0] == 'N';
  if (nested) at = 1;
  std::string out;
  while (at < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[at]))) {
    size_t length = 0;
    while (at < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[at])))
      length = length * 10 + static_cast<size_t>(mangled[at++] - '0');
    if (length == 0 || length > mangled.size() - at) return mangled;
    out += (out.empty() ? "" : "::") + mangled.substr(at, length);
    at += length;
    if (!nested) break;
  }
  if (out.empty()) return mangled;
  if (at < mangled.size() && mangled[at] == 'I') return out + "<...>";
  return at < mangled.size() && mangled[at] != 'E' ? mangled : out;
}

nlohmann::json cppName(const std::type_info* type) {
  if (!type) return nullptr;
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                    &std::free);
  return status == 0 ? std::string(name.get()) : scopedName(type->name());
}

// [fewest, most]; the fewest is null where only the most is known.
nlohmann::json arityOf(const runtime::Arity& arity) {
  return {arity.required >= 0 ? nlohmann::json(arity.required) : nlohmann::json(), arity.params};
}

}  // namespace

int main() {
  game::initStatics();
  nlohmann::json classes = nlohmann::json::array();
  for (const runtime::ClassInfo* cls : runtime::registeredClasses()) {
    nlohmann::json instance = nlohmann::json::array(), statics = nlohmann::json::array();
    nlohmann::json arity = nlohmann::json::object();
    for (const std::string& name : cls->ownMemberNames()) {
      const runtime::MemberInfo* member = cls->find(name);
      (member->isStatic ? statics : instance).push_back(name);
      if (member->arity.known()) arity[name] = arityOf(member->arity);
    }
    classes.push_back({{"name", cls->name()},
                       {"super", cls->super() ? nlohmann::json(cls->super()->name()) : nlohmann::json()},
                       {"cxx", cppName(cls->cppType())},
                       {"instance", instance},
                       {"static", statics},
                       {"arity", arity},
                       {"creatable", cls->canCreate()},
                       {"constructor", cls->constructorArity().params >= 0 ? arityOf(cls->constructorArity())
                                                                            : nlohmann::json()}});
  }
  std::cout << nlohmann::json{{"classes", classes}}.dump(1) << '\n';
  return 0;
}
