#include "vorn/util/VxStringUtil.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/DebuggerFrontEnd.h"

namespace vorn::util {

using runtime::Dynamic;
using runtime::Ref;

namespace {

// The same rule as VxMath::roundDecimal: halves round up, through a 32-bit Int.
double roundDecimal(double value, int32_t precision) {
  double m = 1;
  for (int32_t i = 0; i < precision; ++i) m *= 10;
  return runtime::toInt(std::floor(value * m + 0.5)) / m;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string VxStringUtil::getDebugString(const std::vector<Ref<LabelValuePair>>& pairs) {
  const int32_t precision = VxG::debugger->precision;
  std::string text = "(";
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Ref<LabelValuePair>& pair = pairs[i];
    if (!pair) continue;  // a missing pair prints nothing
    text += pair->label;
    text += ": ";
    Dynamic value = pair->value;
    if (value.isNumber()) value = Dynamic(roundDecimal(value.asFloat(), precision));
    text += value.toString();
    text += " | ";
    LabelValuePair::_pool->put(pair);
  }
  // Drop the last separator, then trim.
  text.erase(text.size() < 2 ? 0 : text.size() - 2);
  std::size_t begin = 0, end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin) + ")";
}

void VxStringUtil::staticInit() { staticClass(); }

const runtime::ClassInfo& VxStringUtil::staticClass() {
  static const runtime::ClassInfo info("vorn.util.VxStringUtil", nullptr, [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<runtime::Object>(c).staticMethod("getDebugString", [](const runtime::CallArgs& a) {
      return Dynamic(getDebugString(runtime::fromDynamic<std::vector<Ref<LabelValuePair>>>(a[0])));
    });
  });
  return info;
}

}  // namespace vorn::util
