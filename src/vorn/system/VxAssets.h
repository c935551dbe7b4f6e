#pragma once
// Stand-in for the engine's assets until the services subsystem lands: the
// init VxG::init calls (the default font's registration comes with text).

namespace vorn::system {

class VxAssets {
 public:
  static void init() {}
};

}  // namespace vorn::system
