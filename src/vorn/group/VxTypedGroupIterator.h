/*
 * Hands out the entries of a shared member array one at a time. hasNext moves the cursor forward
 * to the next acceptable entry and next returns that entry and steps past it, so both work on the
 * same cursor. The table at the end opens this state to access by name.
 */
#pragma once
// Walks a member array, skipping empty slots and members the filter rejects.
// The entry count is taken once, so entries appended later are not returned.

#include <cstdint>
#include <vector>

#include "runtime/Callback.h"
#include "runtime/NativeFunction.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"

namespace vorn::group {

template <class T>
class VxTypedGroupIterator : public runtime::Object {
 public:
  using Members = std::vector<runtime::Ref<T>>;
  using Filter = runtime::Callback<bool(runtime::Ref<T>)>;

  // Shared, not copied: slots changed during the walk are seen, and the array outlives a group
  // that drops its own reference.
  runtime::Ref<Members> _groupMembers;
  Filter _filter;
  int32_t _cursor = 0;
  int32_t _length = 0;

  static const runtime::ClassInfo& staticClass();
  const runtime::ClassInfo& classInfo() const override { return staticClass(); }

  void init(const runtime::Ref<Members>& groupMembers, Filter filter = nullptr) {
    _groupMembers = groupMembers;
    _filter = std::move(filter);
    _cursor = 0;
    _length = groupMembers ? static_cast<int32_t>(groupMembers->size()) : 0;
  }

  // Stops on the accepted entry without consuming it, so repeated calls do not skip, but each runs
  // the filter again. With slots null, A, B and a filter rejecting A, the cursor goes from 0 to 2;
  // next then returns B and leaves it at 3, the end.
  bool hasNext() {
    while (_cursor < _length) {
      // The array may have shrunk since construction; a vanished slot reads as empty.
      const runtime::Ref<T> entry = entryAt(_cursor);
      if (entry && (!_filter || _filter(entry))) break;
      ++_cursor;
    }
    return _cursor < _length;
  }

  runtime::Ref<T> next() {
    if (!hasNext()) return nullptr;
    return entryAt(_cursor++);
  }

 private:
  runtime::Ref<T> entryAt(int32_t i) const {
    // A negative index casts to a huge value and fails this bound too.
    if (!_groupMembers || static_cast<std::size_t>(i) >= _groupMembers->size()) return nullptr;
    return (*_groupMembers)[static_cast<std::size_t>(i)];
  }
};

// One table per member type, under one name.
template <class T>
const runtime::ClassInfo& VxTypedGroupIterator<T>::staticClass() {
  using Iterator = VxTypedGroupIterator<T>;
  using runtime::Dynamic;
  static const runtime::ClassInfo info(
      "vorn.group.VxTypedGroupIterator", &runtime::Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<Iterator>(c)
            .accessors(
                "_groupMembers",
                [](Iterator& i) { return i._groupMembers ? runtime::toDynamic(*i._groupMembers) : Dynamic(); },
                [](Iterator& i, const Dynamic& v) {
                  // Assigning by name gives the iterator an array of its own, apart from the
                  // group's; _cursor and _length keep their values.
                  i._groupMembers =
                      v.isNull() ? nullptr : std::make_shared<Members>(runtime::castDynamic<Members>(v));
                })
            .accessors(
                "_filter", [](Iterator& i) { return runtime::functionValue(i._filter); },
                [](Iterator& i, const Dynamic& v) {
                  runtime::castDynamic<runtime::Ref<runtime::Function>>(v);  // a function or null
                  i._filter = runtime::callbackOf<bool(runtime::Ref<T>)>(v);
                })
            .var("_cursor", &Iterator::_cursor)
            .var("_length", &Iterator::_length)
            .method("next", &Iterator::next)
            .method("hasNext", &Iterator::hasNext);
      });
  return info;
}

}  // namespace vorn::group
