#pragma once
// Three related colours of one harmony: the colour itself and its warmer and
// colder neighbours. By name it is a record with the same three fields.

#include <cstdint>

namespace vorn::util {

struct Harmony {
  uint32_t original = 0;
  uint32_t warmer = 0;
  uint32_t colder = 0;
};

}  // namespace vorn::util
