#pragma once
// What the value holders share: comparison of held values and their text. A
// held value is a number, a colour or a point; only a point can be absent
// (null).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Reflect.h"
#include "vorn/math/VxPoint.h"
#include "vorn/util/LabelValuePair.h"
#include "vorn/util/VxStringUtil.h"

namespace vorn::util::helpers::detail {

template <class T>
bool sameValue(const T& a, const T& b) {
  return a == b;
}

// Points compare by their coordinates; two absent points are equal.
inline bool sameValue(const runtime::Ref<math::VxPoint>& a, const runtime::Ref<math::VxPoint>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y;
}

// Two holders compare by value; two absent holders are equal.
template <class H>
bool sameHolder(const runtime::Ref<H>& a, const runtime::Ref<H>& b) {
  if (!a || !b) return !a && !b;
  return H::equal(a, b);
}

struct Labelled {
  const char* label;
  runtime::Dynamic value;
};

inline std::string debugText(std::initializer_list<Labelled> pairs) {
  std::vector<runtime::Ref<LabelValuePair>> list;
  list.reserve(pairs.size());
  for (const Labelled& p : pairs) list.push_back(LabelValuePair::weak(p.label, p.value));
  return VxStringUtil::getDebugString(list);
}

}  // namespace vorn::util::helpers::detail
