#pragma once
// The console's front end (VxG::console). Without the debugger overlay every
// operation accepts its call and does nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace vorn::system::frontEnds {

class ConsoleFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  // Whether opening the console pauses the game.
  bool autoPause = true;

  virtual void registerFunction(const std::string& alias, const runtime::Ref<runtime::Function>& function);
  virtual void registerObject(const std::string& alias, const runtime::Dynamic& object);
  virtual void addCommand(const std::vector<std::string>& aliases, const runtime::Ref<runtime::Function>& processFunction,
                          const std::string& help, const std::string& paramHelp,
                          std::optional<int32_t> numParams = std::nullopt,
                          std::optional<int32_t> paramCutoff = std::nullopt);
};

}  // namespace vorn::system::frontEnds
