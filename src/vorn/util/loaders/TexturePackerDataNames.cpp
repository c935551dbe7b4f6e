#include "vorn/util/loaders/TexturePackerData.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/util/VxDestroyUtil.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::util::loaders {

using Json = nlohmann::json;
using math::VxPoint;
using runtime::Error;
using runtime::Ref;

const runtime::ClassInfo& TexturePackerData::staticClass() {
  static const runtime::ClassInfo info(
      "vorn.util.loaders.TexturePackerData", &Object::staticClass(), [](runtime::ClassInfo& c) {
        runtime::ClassBuilder<TexturePackerData>(c)
            .accessors("frames", [](TexturePackerData& d) { return d.frames ? *d.frames : FrameList(); })
            .var("assetName", &TexturePackerData::assetName)
            .var("description", &TexturePackerData::description)
            .var("asset", &TexturePackerData::asset)
            .method("parseData", &TexturePackerData::parseData)
            .method("destroy", &TexturePackerData::destroy);
      });
  return info;
}

}  // namespace vorn::util::loaders
