#pragma once
// The watch window's front end (VxG::watch). Without the debugger overlay
// every operation accepts its call and does nothing.

#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace vorn::system::frontEnds {

class WatchFrontEnd : public runtime::Object {
  VORN_CLASS()
 public:
  virtual void add(const runtime::Dynamic& object, const std::string& field, const std::string& displayName = "");
  virtual void remove(const runtime::Dynamic& object, const std::string& field);
  virtual void addQuick(const std::string& name, const runtime::Dynamic& value);
  virtual void removeQuick(const std::string& name);
  virtual void addMouse();
  virtual void removeMouse();
};

}  // namespace vorn::system::frontEnds
