#pragma once
// A texture atlas: one image, loaded through the bitmap cache, and the list
// of named frames its description cuts it into.

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "vorn/util/IVxDestroyable.h"
#include "vorn/util/loaders/TextureAtlasFrame.h"

namespace vorn::util::loaders {

class TexturePackerData : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  using FrameList = std::vector<runtime::Ref<TextureAtlasFrame>>;

  runtime::Ref<FrameList> frames;  // in the description's order; null after destroy
  std::string assetName;           // asset id of the atlas image; empty when none
  std::string description;         // asset id of the description text; empty when none
  runtime::Ref<platform::display::BitmapData> asset;  // the image, as the bitmap cache holds it

  // The description comes first.
  void init(const std::string& description, const std::string& assetName);

  // Parses once: does nothing while frames exist.
  virtual void parseData();
  // Destroys the frames; the image stays in the bitmap cache.
  void destroy() override;
};

}  // namespace vorn::util::loaders
