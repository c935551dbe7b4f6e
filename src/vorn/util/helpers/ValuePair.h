#pragma once
// The common part of Bounds and Range: two values of one type, the second
// defaulting to the first, with their text, comparison and members by name.
// The holder names its two fields and their labels, privately, with this
// class as its friend:
//
//   static constexpr T Bounds::*first = &Bounds::min;  // and second
//   static constexpr const char* firstName = "min";    // and secondName

#include <optional>
#include <string>

#include "runtime/Object.h"
#include "vorn/util/helpers/HelperValues.h"

namespace vorn::util::helpers::detail {

template <class H, class T>
class ValuePair : public runtime::Object {
 public:
  // Without a second value both are the first.
  void init(T value, std::optional<T> second = std::nullopt) { set(value, second); }

  runtime::Ref<H> set(T value, std::optional<T> second = std::nullopt) {
    holder().*H::first = value;
    holder().*H::second = second ? *second : value;
    return self<H>();
  }

  std::string toString() const override {
    const H& h = static_cast<const H&>(*this);
    return debugText({{H::firstName, runtime::toDynamic(h.*H::first)}, {H::secondName, runtime::toDynamic(h.*H::second)}});
  }

  static bool equal(const runtime::Ref<H>& a, const runtime::Ref<H>& b) {
    if (!a || !b) return !a && !b;
    return sameValue((*a).*H::first, (*b).*H::first) && sameValue((*a).*H::second, (*b).*H::second);
  }

  // The members by name (ValuePairNames.h).
  static void describe(runtime::ClassInfo& c);

 private:
  H& holder() { return static_cast<H&>(*this); }
};

}  // namespace vorn::util::helpers::detail

#include "vorn/util/helpers/ValuePairNames.h"
