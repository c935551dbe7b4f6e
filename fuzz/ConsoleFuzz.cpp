// The console's readers of typed arguments and paths. The first byte picks
// the reader, the rest is the text. Nothing raises; a list holds only
// booleans, numbers, strings and lists; a path that resolves names its last
// step as the variable.

#include <string>
#include <string_view>

#include "runtime/Dynamic.h"
#include "support/FuzzInput.h"
#include "support/HeadlessEngine.h"
#include "vorn/system/debug/ConsoleUtil.h"

using runtime::Dynamic;
using runtime::DynArray;
using runtime::make;
using runtime::Record;
using runtime::Ref;
using vorn::system::debug::ConsoleUtil;

namespace {

bool onlyValues(const Ref<DynArray>& list) {
  for (const Dynamic& v : *list) {
    if (v.kind() == Dynamic::Kind::Array) {
      if (!onlyValues(v.asArray())) return false;
    } else if (v.kind() != Dynamic::Kind::Bool && !v.isNumber() && v.kind() != Dynamic::Kind::String) {
      return false;
    }
  }
  return true;
}

// A ship whose members hold crates and a list.
Ref<Record> objects() {
  auto ship = make<Record>();
  auto members = runtime::newArray();
  for (double x : {1.0, 2.0}) {
    auto crate = make<Record>();
    crate->set("x", Dynamic(x));
    members->push_back(Dynamic(crate));
  }
  members->push_back(Dynamic(runtime::newArray({10, 20})));
  ship->set("members", Dynamic(members));
  ship->set("name", Dynamic("ship"));
  auto map = make<Record>();
  map->set("ship", Dynamic(ship));
  return map;
}

std::string_view lastStep(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startHeadlessEngine();
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  static const Ref<Record> map = objects();
  switch (data[0] % 4) {
    case 0: {
      const auto b = ConsoleUtil::parseBool(text);
      fuzz::check(!b || text == (*b ? "true" : "false"), "only the exact words read");
      break;
    }
    case 1: {
      const Ref<DynArray> list = ConsoleUtil::parseArray(text);
      fuzz::check(!list || (text.front() == '[' && text.back() == ']'), "a list is bracketed");
      fuzz::check(!list || onlyValues(list), "a list holds only values");
      break;
    }
    case 2: {
      const auto r = ConsoleUtil::resolveObjectAndVariableFromMap(text, map);
      const std::size_t dot = text.find('.');
      fuzz::check(!r || dot == std::string::npos || r->variableName == lastStep(text), "the last step is the variable");
      break;
    }
    default:
      ConsoleUtil::resolveProperty(map->get("ship"), text);
      break;
  }
  return 0;
}
