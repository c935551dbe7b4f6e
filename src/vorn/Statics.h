#pragma once
// The engine's bootstrap of statics.

namespace vorn {

// Sets every engine class's statics to their start-up values, in a fixed
// order. Runs first at process start; tests run it again between cases.
void initStatics();

}  // namespace vorn
