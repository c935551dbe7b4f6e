/*
 * Makes a fresh, empty information object, whatever loader is passed in.
 */
#include "platform/display/LoaderInfo.h"

namespace platform::display {

Ref<LoaderInfo> LoaderInfo::create(const Ref<runtime::Object>& loader) {
  (void)loader;
  return make<LoaderInfo>();
}

}  // namespace platform::display
