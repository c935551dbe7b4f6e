#include "vorn/system/VxLinkedList.h"

#include "runtime/Reflect.h"
#include "vorn/VxObject.h"
#include "vorn/system/FreeListGrowth.h"

namespace vorn::system {

using runtime::Ref;

// Long chains are released one cell at a time rather than by a recursion as
// deep as the chain.
VxLinkedList::~VxLinkedList() {
  Ref<VxLinkedList> cell = std::move(next);
  while (cell && cell.use_count() == 1) cell = std::move(cell->next);
}

void VxLinkedList::init() {
  exists = true;
  object = nullptr;
  next = nullptr;
}

void VxLinkedList::grow() {
  growFreeList(_cachedListsHead, _madeCells, NUM_CACHED_VX_LIST, MIN_GROWTH,
               [] { return runtime::make<VxLinkedList>(); });
}

Ref<VxLinkedList> VxLinkedList::recycle() {
  if (!_cachedListsHead) grow();
  Ref<VxLinkedList> cell = std::move(_cachedListsHead);
  _cachedListsHead = std::move(cell->next);
  --NUM_CACHED_VX_LIST;
  cell->exists = true;
  cell->next = nullptr;
  return cell;
}

void VxLinkedList::clearCache() {
  Ref<VxLinkedList> cell = std::move(_cachedListsHead);
  while (cell) {
    cell->object = nullptr;
    cell = std::move(cell->next);
  }
  NUM_CACHED_VX_LIST = 0;
  _madeCells = 0;
}

void VxLinkedList::destroy() {
  if (!exists) return;
  // Walked iteratively; the free list ends up holding the chain in its order,
  // as a destroy of the rest before this cell would leave it.
  VxLinkedList* tail = this;
  int32_t count = 1;
  tail->object = nullptr;
  tail->exists = false;
  while (tail->next && tail->next->exists) {
    tail = tail->next.get();
    tail->object = nullptr;
    tail->exists = false;
    ++count;
  }
  tail->next = std::move(_cachedListsHead);
  _cachedListsHead = self<VxLinkedList>();
  NUM_CACHED_VX_LIST += count;
}

void VxLinkedList::staticInit() {
  clearCache();
  staticClass();
}

}  // namespace vorn::system
