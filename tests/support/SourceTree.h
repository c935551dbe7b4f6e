#pragma once
// The source tree's root, compiled into the test programs (tests/CMakeLists.txt).
// Test data is found from it rather than from __FILE__, which a compiler cache
// may turn into a path relative to the build.

#include <string>

namespace testsupport {

const std::string& sourceRoot();

}  // namespace testsupport
