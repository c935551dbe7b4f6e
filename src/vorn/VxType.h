#pragma once
// The kinds stored in VxBasic::vornType; the quad tree and separation branch on them.

#include <cstdint>

namespace runtime {
class ClassInfo;
}

namespace vorn {

class VxType {
 public:
  VxType() = delete;

  static constexpr int32_t NONE = 0;
  static constexpr int32_t OBJECT = 1;
  static constexpr int32_t GROUP = 2;
  static constexpr int32_t TILEMAP = 3;
  static constexpr int32_t SPRITEGROUP = 4;

  // The kinds by name, read only.
  static const runtime::ClassInfo& staticClass();
};

}  // namespace vorn
