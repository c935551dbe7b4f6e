/*
 * Keeps VORN_SOURCE_DIR in one string, built on the first call.
 */
#include "support/SourceTree.h"

namespace testsupport {

const std::string& sourceRoot() {
  static const std::string root = VORN_SOURCE_DIR;
  return root;
}

}  // namespace testsupport
