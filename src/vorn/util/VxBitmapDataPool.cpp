/*
 * Keeps spare bitmaps in a doubly linked list, newest at _head and oldest at _tail. put adds at
 * the head, get searches from there and takes its find out of the list, and evictTail disposes
 * from the other end. length must change with each link and unlink, as the limit checks rely on
 * it.
 */
#include "vorn/util/VxBitmapDataPool.h"

namespace vorn::util {

using runtime::Ref;

void VxBitmapDataPool::staticInit() {
  staticClass();
  Node::staticClass();
  // A fresh start forgets the old list without disposing: its bitmaps may
  // still be in the hands of whoever got them from a previous run's pool.
  maxLength = 8;
  length = 0;
  _head = nullptr;
  _tail = nullptr;
  _rect = {};
}

Ref<VxBitmapDataPool::BitmapData> VxBitmapDataPool::get(int32_t width, int32_t height, bool transparent,
                                                        std::optional<uint32_t> fill, bool exact) {
  for (Ref<Node> node = _head; node; node = node->next) {
    const Ref<BitmapData>& b = node->bmd;
    if (b->get_transparent() != transparent || b->get_width() < width || b->get_height() < height) continue;
    if (exact && (b->get_width() != width || b->get_height() != height)) continue;
    // The loop's own reference keeps the node, and so b, alive once the list lets go of it.
    unlink(node);
    --length;
    _rect.setTo(0, 0, width, height);
    b->fillRect(_rect, fill.value_or(0));
    return b;
  }
  return runtime::make<BitmapData>(width, height, transparent, fill.value_or(0));
}

void VxBitmapDataPool::put(const Ref<BitmapData>& bitmap) {
  if (!bitmap) return;
  if (maxLength < 1) {
    bitmap->dispose();
    return;
  }
  if (length >= maxLength) evictTail();
  auto node = runtime::make<Node>(bitmap, nullptr, _head);
  if (_head) _head->prev = node;
  _head = node;
  if (!_tail) _tail = node;
  ++length;
}

void VxBitmapDataPool::clear() {
  for (Ref<Node> node = _head; node; node = node->next)
    if (node->bmd) node->bmd->dispose();
  length = 0;
  _tail = nullptr;
  _head = nullptr;
}

int32_t VxBitmapDataPool::set_maxLength(int32_t value) {
  // Testing _tail ends the loop for a negative value, which a length of 0 would still exceed.
  if (value != maxLength)
    while (length > value && _tail) evictTail();
  maxLength = value;
  return value;
}

void VxBitmapDataPool::unlink(const Ref<Node>& node) {
  const Ref<Node> prev = node->prev.lock();
  const Ref<Node> next = node->next;
  if (prev) prev->next = next;
  if (next) next->prev = prev;
  if (_head == node) _head = next;
  if (_tail == node) _tail = prev;
  node->prev.reset();
  node->next = nullptr;
}

void VxBitmapDataPool::evictTail() {
  // A copy, since unlink takes its argument by reference and reassigns _tail midway.
  const Ref<Node> tail = _tail;
  if (!tail) return;
  if (tail->bmd) tail->bmd->dispose();
  unlink(tail);
  --length;
}

}  // namespace vorn::util
