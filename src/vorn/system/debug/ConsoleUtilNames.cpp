/*
 * Makes the console functions callable by name. Those whose C++ types fit are registered directly;
 * the others get wrappers that turn optional results into null, path results into records, and
 * check the kind of a text argument before parsing it. The description is built on the first call
 * of staticClass and shared afterwards.
 */
#include "vorn/system/debug/ConsoleUtil.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

using runtime::ClassInfo;
using runtime::Dynamic;
using runtime::Ref;
using Kind = runtime::Dynamic::Kind;

namespace {

// Turns a failed lookup into null, so callers by name need to test for null before they read
// object or variableName.
Dynamic pathRecord(const std::optional<ConsoleUtil::PathResult>& result) {
  if (!result) return Dynamic();
  auto record = runtime::make<runtime::Record>();
  record->set("object", result->object);
  record->set("variableName", result->variableName);
  return Dynamic(record);
}

}  // namespace

const ClassInfo& ConsoleUtil::staticClass() {
  using runtime::CallArgs;
  // The class has no parent, and no constructor is registered, since ConsoleUtil cannot be
  // instantiated.
  static const ClassInfo info("vorn.system.debug.ConsoleUtil", nullptr, [](ClassInfo& c) {
    // Tells "not a text" apart from an empty text, which is still passed on to the parser. The
    // wrappers below capture this helper by copy, because they outlive the function that declares
    // it.
    auto text = [](const CallArgs& a, std::size_t i) -> std::optional<std::string> {
      if (a[i].kind() != Kind::String) return std::nullopt;
      return a[i].asString();
    };
    runtime::ClassBuilder<runtime::Object>(c)
        .method(VORN_METHOD(ConsoleUtil, callFunction))
        .method(VORN_METHOD(ConsoleUtil, findCommand))
        // The path found is a record of object and variableName.
        .staticMethod("resolveObjectAndVariable",
                      [](const std::string& path, const Dynamic& object) {
                        return pathRecord(resolveObjectAndVariable(path, object));
                      })
        .method(VORN_METHOD(ConsoleUtil, resolveProperty))
        .staticMethod("resolveObjectAndVariableFromMap",
                      [](const std::string& path, const Ref<runtime::Record>& map) {
                        return pathRecord(resolveObjectAndVariableFromMap(path, map));
                      })
        // A class table comes by its pointer, which no parameter of the signature's form takes; a count left out
        // takes the header's default.
        .staticMethod("getInstanceFieldsAdvanced",
                      [](const CallArgs& a) {
                        const ClassInfo* cls = runtime::castDynamic<const ClassInfo*>(a[0]);
                        // Asking whether the argument is present, rather than filling in a number
                        // here, leaves the default in one place, the header.
                        return runtime::toDynamic(a.has(1) ? getInstanceFieldsAdvanced(cls, a.integer(1))
                                                           : getInstanceFieldsAdvanced(cls));
                      })
        // Text of another kind is not parsed: null.
        .staticMethod("parseBool",
                      [text](const CallArgs& a) {
                        std::optional<std::string> t = text(a, 0);
                        std::optional<bool> flag = t ? parseBool(*t) : std::nullopt;
                        // The test is for presence, not truth: a parsed "false" comes back as
                        // false, and only unparsed text gives null.
                        return flag ? Dynamic(*flag) : Dynamic();
                      })
        .staticMethod("parseArray",
                      [text](const CallArgs& a) {
                        std::optional<std::string> t = text(a, 0);
                        return t ? Dynamic(parseArray(*t)) : Dynamic();
                      })
        .method(VORN_METHOD(ConsoleUtil, log));
  });
  return info;
}

}  // namespace vorn::system::debug
