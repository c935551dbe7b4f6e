#pragma once
// The look and side effects of one kind of log entry, with the five shared
// styles the log front end and the console use.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace vorn::system::debug {

class LogStyle : public runtime::Object {
  VORN_CLASS()
 public:
  static inline runtime::Ref<LogStyle> NORMAL;
  static inline runtime::Ref<LogStyle> WARNING;
  static inline runtime::Ref<LogStyle> ERROR;
  static inline runtime::Ref<LogStyle> NOTICE;
  static inline runtime::Ref<LogStyle> CONSOLE;

  std::string prefix;
  std::string color;  // six hexadecimal digits, red, green, blue
  int32_t size = 12;
  bool bold = false;
  bool italic = false;
  bool underlined = false;
  std::optional<std::string> errorSound;  // path of a sound asset, or none
  bool openConsole = false;
  runtime::Ref<runtime::Function> callbackFunction;

  // A missing prefix or colour (none) takes "" and "FFFFFF".
  void init(std::optional<std::string> prefix = std::nullopt, std::optional<std::string> color = std::nullopt,
            int32_t size = 12, bool bold = false, bool italic = false, bool underlined = false,
            std::optional<std::string> errorSound = std::nullopt, bool openConsole = false,
            runtime::Ref<runtime::Function> callbackFunction = nullptr);

  // Makes the shared styles; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::system::debug
