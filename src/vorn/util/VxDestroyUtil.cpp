/*
 * Holds the null checks behind the typed and by-name release calls alike.
 */
#include "vorn/util/VxDestroyUtil.h"

namespace vorn::util {

void VxDestroyUtil::destroyOne(IVxDestroyable* object) {
  if (object) object->destroy();
}

void VxDestroyUtil::putOne(IVxPooled* object) {
  if (object) object->put();
}

}  // namespace vorn::util
