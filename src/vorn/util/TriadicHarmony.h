#pragma once
// Three colours a third of the colour wheel apart, the given one first. By
// name it is a record with the same three fields.

#include <cstdint>

namespace vorn::util {

struct TriadicHarmony {
  uint32_t color1 = 0;
  uint32_t color2 = 0;
  uint32_t color3 = 0;
};

}  // namespace vorn::util
