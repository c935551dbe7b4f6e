#pragma once
// The tile object of one tile type: its position and size are scratch values
// holding the cell of the last test; its visibility and collision sides are
// the type's. Immovable and not moving, so separation never moves a tile and
// never carries a rider on it.

#include <cstdint>
#include <memory>

#include "runtime/Callback.h"
#include "vorn/VxObject.h"

namespace runtime {
class ClassInfo;
}

namespace vorn::tile {

class VxBaseTilemap;

class VxTile : public VxObject {
  VORN_CLASS()
 public:
  using TileCallback = runtime::Callback<void(runtime::Ref<VxObject>, runtime::Ref<VxObject>)>;

  TileCallback callbackFunction;
  // When set, only objects of this class (or a subclass) fire callbackFunction.
  const runtime::ClassInfo* filter = nullptr;
  // The owner, held weakly: the map owns its tiles.
  std::weak_ptr<VxBaseTilemap> tilemap;
  int32_t index = 0;
  int32_t mapIndex = 0;

  void init(const runtime::Ref<VxBaseTilemap>& tilemap = nullptr, int32_t index = 0, double width = 0,
            double height = 0, bool visible = true, int32_t allowCollisions = ANY);
  void destroy() override;
};

}  // namespace vorn::tile
