#include "vorn/system/frontEnds/ConsoleFrontEnd.h"

#include "runtime/Reflect.h"

namespace vorn::system::frontEnds {

using runtime::CallArgs;
using runtime::Dynamic;

void ConsoleFrontEnd::registerFunction(const std::string&, const runtime::Ref<runtime::Function>&) {}
void ConsoleFrontEnd::registerObject(const std::string&, const Dynamic&) {}
void ConsoleFrontEnd::addCommand(const std::vector<std::string>&, const runtime::Ref<runtime::Function>&,
                                 const std::string&, const std::string&, std::optional<int32_t>,
                                 std::optional<int32_t>) {}

const runtime::ClassInfo& ConsoleFrontEnd::staticClass() {
  static const runtime::ClassInfo info("vorn.system.frontEnds.ConsoleFrontEnd", &Object::staticClass(),
                                       [](runtime::ClassInfo& c) {
    auto optionalInt = [](const CallArgs& a, std::size_t i) {
      return a.has(i) ? std::optional<int32_t>(a.integer(i)) : std::nullopt;
    };
    runtime::ClassBuilder<ConsoleFrontEnd>(c)
        .var("autoPause", &ConsoleFrontEnd::autoPause)
        .method("registerFunction",
                [](ConsoleFrontEnd& f, const CallArgs& a) {
                  f.registerFunction(a.str(0), a[1].asFunction());
                  return Dynamic();
                })
        .method("registerObject",
                [](ConsoleFrontEnd& f, const CallArgs& a) {
                  f.registerObject(a.str(0), a[1]);
                  return Dynamic();
                })
        .method("addCommand",
                [optionalInt](ConsoleFrontEnd& f, const CallArgs& a) {
                  std::vector<std::string> aliases;
                  if (auto list = a[0].asArray())
                    for (const Dynamic& alias : *list) aliases.push_back(alias.asString());
                  f.addCommand(aliases, a[1].asFunction(), a.str(2), a.str(3), optionalInt(a, 4), optionalInt(a, 5));
                  return Dynamic();
                })
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::frontEnds
