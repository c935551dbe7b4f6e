#pragma once
// The rule set a tile map applies to its cells when it loads: none, AUTO (each
// solid cell shows which of its four neighbours are solid) or ALT (as AUTO,
// with one open diagonal corner shown on fully surrounded cells). Values are
// shared and compared by identity.

#include "vorn/util/VxEnumValue.h"

namespace vorn::tile {

class VxTilemapAutoTiling : public util::VxEnumValue {
  VORN_CLASS()
 public:
  static inline runtime::Ref<VxTilemapAutoTiling> OFF;
  static inline runtime::Ref<VxTilemapAutoTiling> AUTO;
  static inline runtime::Ref<VxTilemapAutoTiling> ALT;

  // Makes the values afresh; part of the bootstrap of statics.
  static void staticInit();
};

}  // namespace vorn::tile
