#pragma once
// Ticks every running path once per step, as the first plugin of the plugin
// front end; drops them all at every state switch. Refers to paths, owns none.

#include <vector>

#include "vorn/VxBasic.h"

namespace vorn::util {

class VxPath;

class VxPathManager : public VxBasic {
  VORN_CLASS()
 public:
  using PathList = std::vector<runtime::Ref<VxPath>>;

  runtime::Ref<PathList> _paths;  // null once destroyed

  void init();

  void destroy() override;
  void update() override;
  virtual void add(const runtime::Ref<VxPath>& path);
  // Moves the last path into the freed place.
  virtual void remove(const runtime::Ref<VxPath>& path);
  // Takes every path out without cancelling it; a later start registers it again.
  virtual void clear();
};

}  // namespace vorn::util
