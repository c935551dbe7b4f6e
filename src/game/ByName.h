#pragma once
// The game's members by name beyond what the runtime's builder carries:
// lists of texts and lists of lists (the play state's wicket and medal
// tables) and constants.
//
// A list reads as a new array, so changing the array changes nothing; a write
// replaces the whole list. Constants read through the class or an instance
// and cannot be written.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace game::byname {

namespace detail {
template <class T>
struct IsList : std::is_array<T> {};
template <class U, class A>
struct IsList<std::vector<U, A>> : std::true_type {};
}  // namespace detail

// A list (or a C array) as a new array of its converted elements; any other
// value as the runtime converts it.
template <class V>
runtime::Dynamic toList(const V& value) {
  if constexpr (detail::IsList<V>::value) {
    auto array = runtime::newArray();
    for (const auto& item : value) array->push_back(toList(item));
    return runtime::Dynamic(array);
  } else {
    return runtime::toDynamic(value);
  }
}

// Null is the empty list. Any other value that is not such a list raises
// "Invalid Cast" before anything is stored.
template <class V>
V fromList(const runtime::Dynamic& value) {
  if constexpr (detail::IsList<V>::value) {
    V out;
    if (value.isNull()) return out;
    auto array = value.asArray();
    if (!array) throw runtime::Error("Invalid Cast");
    out.reserve(array->size());
    for (const runtime::Dynamic& item : *array) out.push_back(fromList<typename V::value_type>(item));
    return out;
  } else {
    return runtime::castDynamic<V>(value);
  }
}

template <class T, class V>
void list(runtime::ClassBuilder<T>& c, std::string name, V T::*field) {
  c.accessors(
      std::move(name), [field](T& t) { return toList(t.*field); },
      [field](T& t, const runtime::Dynamic& v) { t.*field = fromList<V>(v); });
}

// A constant, read through the class; an array constant reads as a new array
// each time.
template <class T, class V>
void constant(runtime::ClassBuilder<T>& c, std::string name, const V& value) {
  c.staticProp(std::move(name), [value] { return toList(value); });
}

}  // namespace game::byname
