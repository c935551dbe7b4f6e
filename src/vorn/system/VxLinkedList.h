#pragma once
// One cell of the quad tree's singly linked object lists. Cells come from a
// free list of their own and go back to it when their list is destroyed, so a
// warm free list makes no new cells; an empty one grows by as many as it made
// before. An empty list is one cell without object.

#include <cstdint>

#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn {
class VxObject;
}

namespace vorn::system {

class VxLinkedList : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  runtime::Ref<VxObject> object;
  runtime::Ref<VxLinkedList> next;  // in the free list: the following free cell
  bool exists = true;

  static inline runtime::Ref<VxLinkedList> _cachedListsHead;
  static inline int32_t NUM_CACHED_VX_LIST = 0;

  ~VxLinkedList() override;

  void init();

  // A free cell (the free list grown first when empty).
  static runtime::Ref<VxLinkedList> recycle();
  // Unlinks every free cell.
  static void clearCache();

  // Returns this cell and the in-use cells after it to the free list, in
  // chain order; a free cell is left alone.
  void destroy() override;

  // Drops the free list left by an earlier run; part of the bootstrap of statics.
  static void staticInit();

 private:
  static constexpr int32_t MIN_GROWTH = 64;
  static inline int32_t _madeCells = 0;  // since the free list was last cleared
  static void grow();
};

}  // namespace vorn::system
