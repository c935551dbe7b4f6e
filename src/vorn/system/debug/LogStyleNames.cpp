/*
 * Makes the log style's fields and its five shared styles reachable by name through one class
 * record, built on the first call and returned again by later ones. The class is also creatable by
 * name. Only errorSound needs its own accessors, since it is optional text that has to pass
 * through Dynamic.
 */
#include "vorn/system/debug/LogStyle.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

using runtime::Dynamic;
using runtime::make;

namespace {

// Keeps null apart from empty text: null clears the field, while an empty string is stored as a
// set value. The getter mirrors this by turning an unset field into null.
std::optional<std::string> optionalText(const Dynamic& value) {
  if (value.isNull()) return std::nullopt;
  return value.asString();
}

}  // namespace

const runtime::ClassInfo& LogStyle::staticClass() {
  static const runtime::ClassInfo info("vorn.system.debug.LogStyle", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<LogStyle>(c)
        .var("prefix", &LogStyle::prefix)
        .var("color", &LogStyle::color)
        .var("size", &LogStyle::size)
        .var("bold", &LogStyle::bold)
        .var("italic", &LogStyle::italic)
        .var("underlined", &LogStyle::underlined)
        .accessors(
            "errorSound", [](LogStyle& s) { return s.errorSound ? Dynamic(*s.errorSound) : Dynamic(); },
            [](LogStyle& s, const Dynamic& v) { s.errorSound = optionalText(v); })
        .var("openConsole", &LogStyle::openConsole)
        .var("callbackFunction", &LogStyle::callbackFunction)
        .staticVar("NORMAL", &LogStyle::NORMAL)
        .staticVar("WARNING", &LogStyle::WARNING)
        .staticVar("ERROR", &LogStyle::ERROR)
        .staticVar("NOTICE", &LogStyle::NOTICE)
        .staticVar("CONSOLE", &LogStyle::CONSOLE)
        .creatable(VORN_INIT(LogStyle));
  });
  return info;
}

}  // namespace vorn::system::debug
