#include "vorn/util/VxBitmapDataPool.h"

#include "runtime/Reflect.h"
#include "vorn/util/GeomRecord.h"

namespace vorn::util {

using runtime::Dynamic;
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
  const Ref<Node> tail = _tail;
  if (!tail) return;
  if (tail->bmd) tail->bmd->dispose();
  unlink(tail);
  --length;
}

const runtime::ClassInfo& VxBitmapDataPool::staticClass() {
  using runtime::CallArgs;
  static const runtime::ClassInfo info("vorn.util.VxBitmapDataPool", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c)
        .staticProp(
            "maxLength", [] { return Dynamic(maxLength); }, [](const Dynamic& v) { maxLength = v.asInt(); },
            [](const Dynamic& v) { set_maxLength(v.asInt()); })
        .staticVar("length", &length)
        .staticVar("_head", &_head)
        .staticVar("_tail", &_tail)
        .staticProp("_rect", [] { return geomrecord::toRecord(_rect); })
        .staticMethod("get",
                      [](const CallArgs& a) {
                        const std::optional<uint32_t> fill =
                            a.has(3) ? std::optional<uint32_t>(static_cast<uint32_t>(a.integer(3))) : std::nullopt;
                        return Dynamic(get(a.integer(0), a.integer(1), a.boolean(2, true), fill, a.boolean(4)));
                      })
        .staticMethod("put", [](const CallArgs& a) { put(a.obj<BitmapData>(0)); return Dynamic(); })
        .staticMethod("clear", [](const CallArgs&) { clear(); return Dynamic(); })
        .staticMethod("set_maxLength", [](const CallArgs& a) { return Dynamic(set_maxLength(a.integer(0))); });
  });
  return info;
}

}  // namespace vorn::util
