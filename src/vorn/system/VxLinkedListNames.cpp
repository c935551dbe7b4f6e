/*
 * Exposes a cell's fields, the shared free list's head and count, and the list operations by name,
 * through a record built once.
 */
#include "vorn/system/VxLinkedList.h"

#include "runtime/Reflect.h"
#include "vorn/VxObject.h"
#include "vorn/system/FreeListGrowth.h"

namespace vorn::system {

using runtime::Ref;

const runtime::ClassInfo& VxLinkedList::staticClass() {
  static const runtime::ClassInfo info("vorn.system.VxLinkedList", &Object::staticClass(), [](runtime::ClassInfo& c) {
    // The free count's registered name has a leading underscore that the C++ member lacks, and the
    // growth counter _madeCells is not registered.
    runtime::ClassBuilder<VxLinkedList>(c)
        .var("object", &VxLinkedList::object)
        .var("next", &VxLinkedList::next)
        .var("exists", &VxLinkedList::exists)
        .staticVar("_cachedListsHead", &VxLinkedList::_cachedListsHead)
        .staticVar("_NUM_CACHED_VX_LIST", &VxLinkedList::NUM_CACHED_VX_LIST)
        .method(VORN_METHOD(VxLinkedList, destroy))
        .method(VORN_METHOD(VxLinkedList, recycle))
        .method(VORN_METHOD(VxLinkedList, clearCache))
        .creatable();
  });
  return info;
}

}  // namespace vorn::system
