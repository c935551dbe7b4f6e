#pragma once
// The bootstrap of statics. No class keeps a namespace-scope object with a
// dynamic initialiser; instead each class has a static initialiser, and one
// fixed sequence of them runs first at process start. Tests run the same
// sequence again to reset the engine between cases.

#include <span>

namespace runtime {

struct StaticInit {
  const char* className;
  void (*run)();
};

// Runs the steps in order.
void runStatics(std::span<const StaticInit> steps);

}  // namespace runtime
