#pragma once
// The bitmap log's front end (VxG::bitmapLog). Without the debugger overlay
// every operation accepts its call and does nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
}

namespace vorn::system::frontEnds {

class BitmapLogFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  virtual void add(const runtime::Ref<platform::display::BitmapData>& data, const std::string& name = "");
  virtual void clear();
  virtual void clearAt(std::optional<int32_t> index = std::nullopt);
  virtual void viewCache();
};

}  // namespace vorn::system::frontEnds
