/*
 * Clears a draw batch for reuse or for good: reset keeps the record storage, the link, the
 * colouring and the blend flag, while dispose gives up the storage and the link.
 */
#include "vorn/system/layer/DrawStackItem.h"

#include "runtime/Reflect.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::system::layer {

void DrawStackItem::reset() {
  graphics = nullptr;
  initialized = false;
  antialiasing = false;
  position = 0;
}

void DrawStackItem::dispose() {
  graphics = nullptr;
  // Swapping with an empty temporary releases the capacity, which clear() would keep.
  std::vector<double>().swap(drawData);
  next = nullptr;
}

void DrawStackItem::dropChain(runtime::Ref<DrawStackItem> head) {
  while (head) {
    // The successor is moved out before head is replaced, so releasing an item cannot cascade down
    // the list.
    runtime::Ref<DrawStackItem> following = std::move(head->next);
    head = std::move(following);
  }
}

}  // namespace vorn::system::layer
