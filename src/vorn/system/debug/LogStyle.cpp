/*
 * Fills in log styles from optional settings and creates the five shared ones. Until staticInit
 * has run, those five are null references.
 */
#include "vorn/system/debug/LogStyle.h"

#include "runtime/Reflect.h"

namespace vorn::system::debug {

using runtime::Dynamic;
using runtime::make;

void LogStyle::init(std::optional<std::string> prefix_, std::optional<std::string> color_, int32_t size_, bool bold_,
                    bool italic_, bool underlined_, std::optional<std::string> errorSound_, bool openConsole_,
                    runtime::Ref<runtime::Function> callbackFunction_) {
  // Only a missing value takes the default; an empty string passed in is kept, for the colour too.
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
  // Takes every default of init: no prefix, "FFFFFF", size 12, no sound, and a console that stays
  // as it is.
  NORMAL = make<LogStyle>();
  WARNING = make<LogStyle>("[WARNING] ", "FFFF00", 12, true, false, false, beep, true);
  ERROR = make<LogStyle>("[ERROR] ", "FF0000", 12, true, false, false, beep, true);
  NOTICE = make<LogStyle>("[NOTICE] ", "008000", 12, true);
  // The prefix is markup: the entity of ">" and a space.
  CONSOLE = make<LogStyle>("&#62; ", "0000ff", 12, true);
}

}  // namespace vorn::system::debug
