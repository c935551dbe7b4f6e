#include "vorn/Statics.h"

#include "runtime/Bootstrap.h"
// [includes: points]
// [includes: math]
// [includes: signals]

namespace vorn {

namespace {

// Order matters: a class's statics may use those of the classes before it.
constexpr runtime::StaticInit kSteps[] = {
    // [steps: points]
    // [steps: math]
    // [steps: signals]
    {"end", [] {}},
};

}  // namespace

void initStatics() { runtime::runStatics(kSteps); }

}  // namespace vorn
