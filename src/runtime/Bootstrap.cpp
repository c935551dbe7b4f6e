/*
 * Calls each step's function in the order given; run must not be null.
 */
#include "runtime/Bootstrap.h"

namespace runtime {

void runStatics(std::span<const StaticInit> steps) {
  for (const StaticInit& step : steps) step.run();
}

}  // namespace runtime
