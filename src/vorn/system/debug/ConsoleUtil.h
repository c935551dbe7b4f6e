#pragma once
// The toolbox of a debug console, over the engine's members by name: typed
// arguments (booleans and bracketed lists), dotted and indexed paths such as
// player.members[2].x, commands found by alias, calls with argument lists,
// the fields a class adds to its superclasses, and console lines.
//
// Console texts come from outside: a malformed text or path gives null (or
// false) with a message to the log front end; nothing raises on bad input,
// and nesting is bounded.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::system::debug {

class ConsoleUtil {
 public:
  ConsoleUtil() = delete;

  // Where a path leads: the object that holds the variable, and its name there.
  struct PathResult {
    runtime::Dynamic object;
    std::string variableName;
  };

  // Lists nested deeper than this are refused.
  static constexpr int32_t MAX_ARRAY_DEPTH = 64;

  // Calls the function with the list's elements; true when it was called. An
  // argument-count mismatch with too many arguments calls it again with as
  // many as it takes; other argument errors give false; any other error
  // passes on unchanged.
  static bool callFunction(const runtime::Ref<runtime::Function>& function, const runtime::Ref<runtime::DynArray>& args);
  // The first record whose "aliases" list holds the alias, or null.
  static runtime::Dynamic findCommand(const std::string& alias, const runtime::Ref<runtime::DynArray>& commands);
  // All but the last step of the path resolved from the object.
  static std::optional<PathResult> resolveObjectAndVariable(const std::string& path, const runtime::Dynamic& object);
  // One step: a field name and zero or more bracketed indices.
  static runtime::Dynamic resolveProperty(const runtime::Dynamic& object, const std::string& step);
  // The path's first step named in the map, the rest resolved from there.
  static std::optional<PathResult> resolveObjectAndVariableFromMap(const std::string& path,
                                                                   const runtime::Ref<runtime::Record>& objects);
  // The class's instance field names without those of its superclasses, but
  // for the nearest `numSuperClassesToInclude` of them; all when negative.
  static std::vector<std::string> getInstanceFieldsAdvanced(const runtime::ClassInfo* cls,
                                                            int32_t numSuperClassesToInclude = 0);
  // Exactly "true" or "false"; none otherwise.
  static std::optional<bool> parseBool(std::string_view text);
  // "[item,item,...]" of booleans, numbers, quoted strings and lists; null
  // when any item has no value.
  static runtime::Ref<runtime::DynArray> parseArray(std::string_view text);
  // One console line in the log.
  static void log(const runtime::Dynamic& text);

  static const runtime::ClassInfo& staticClass();
  static void staticInit();

 private:
  static runtime::Ref<runtime::DynArray> parseArrayAt(std::string_view text, int32_t depth);
};

}  // namespace vorn::system::debug
