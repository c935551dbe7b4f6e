#include "vorn/util/loaders/TexturePackerData.h"

#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/util/VxDestroyUtil.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::util::loaders {

void TexturePackerData::init(const std::string& description_, const std::string& assetName_) {
  description = description_;
  assetName = assetName_;
  frames = std::make_shared<FrameList>();
  parseData();
}

void TexturePackerData::parseData() {
  if (frames && !frames->empty()) return;
  if (assetName.empty() || description.empty()) return;
  if (runtime::Ref<CachedGraphics> graphic = VxG::bitmap->add(runtime::Dynamic(assetName))) asset = graphic->bitmap;
  // The description is not read into frames: frames stays empty.
}

void TexturePackerData::destroy() {
  frames = VxDestroyUtil::destroyArray(frames);
  assetName.clear();
  description.clear();
  asset = nullptr;
}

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
