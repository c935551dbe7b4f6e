#pragma once
// Growth of the quad tree's free lists (its nodes and its list cells): an
// empty list is refilled with as many as were made before (at least a
// minimum), in one go, so a tree that needs a few more than ever before takes
// them from the list instead of making each one in the step that needs it,
// and the steps that do make new ones come ever further apart.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "runtime/Ref.h"

namespace vorn::system {

// `spare()` makes one free entry (not in use, `exists` false); `made` counts
// the entries made since the list was last cleared, `cached` the free ones.
template <class T, class Spare>
void growFreeList(runtime::Ref<T>& head, int32_t& made, int32_t& cached, int32_t minimum, Spare spare) {
  const int32_t count = std::max(made, minimum);
  for (int32_t i = 0; i < count; ++i) {
    runtime::Ref<T> entry = spare();
    entry->exists = false;
    entry->next = std::move(head);
    head = std::move(entry);
  }
  made += count;
  cached += count;
}

}  // namespace vorn::system
