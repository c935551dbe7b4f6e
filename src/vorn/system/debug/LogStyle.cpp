#include "vorn/system/debug/LogStyle.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

using runtime::Dynamic;
using runtime::make;

void LogStyle::init(std::optional<std::string> prefix_, std::optional<std::string> color_, int32_t size_, bool bold_,
                    bool italic_, bool underlined_, std::optional<std::string> errorSound_, bool openConsole_,
                    runtime::Ref<runtime::Function> callbackFunction_) {
  prefix = prefix_.value_or("");
  color = color_.value_or("FFFFFF");
  size = size_;
  bold = bold_;
  italic = italic_;
  underlined = underlined_;
  errorSound = std::move(errorSound_);
  openConsole = openConsole_;
  callbackFunction = std::move(callbackFunction_);
}

void LogStyle::staticInit() {
  staticClass();
  const std::string beep = "assets/sounds/beep";
  NORMAL = make<LogStyle>();
  WARNING = make<LogStyle>("[WARNING] ", "FFFF00", 12, true, false, false, beep, true);
  ERROR = make<LogStyle>("[ERROR] ", "FF0000", 12, true, false, false, beep, true);
  NOTICE = make<LogStyle>("[NOTICE] ", "008000", 12, true);
  // The prefix is markup: the entity of ">" and a space.
  CONSOLE = make<LogStyle>("&#62; ", "0000ff", 12, true);
}

namespace {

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
        .creatable();
  });
  return info;
}

}  // namespace vorn::system::debug
