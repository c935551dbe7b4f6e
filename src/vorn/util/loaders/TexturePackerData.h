#pragma once
// A texture atlas: one image, loaded through the bitmap cache, and the list
// of named frames its JSON description cuts it into (the array layout).
//
// A description that cannot be read whole (not JSON, no "frames" array, an
// element without its rectangles, a frame outside the image, a size past the
// bounds below) raises an error and leaves the atlas without frames.

#include <cstddef>
#include <cstdint>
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

namespace detail {

// Bounds on what a description may ask for: the text read, the nesting of
// its values, and the untrimmed size of a frame (a sprite makes a bitmap of it).
inline constexpr std::size_t MAX_DESCRIPTION_BYTES = 8u << 20;
inline constexpr int32_t MAX_DEPTH = 32;
inline constexpr double MAX_SOURCE_SIDE = 4096;

// The frames of a description text for an image of the given size; raises
// an error naming `source` when the text cannot be read whole.
TexturePackerData::FrameList parseFrames(const std::string& text, int32_t imageWidth, int32_t imageHeight,
                                         const std::string& source = "description");

}  // namespace detail

}  // namespace vorn::util::loaders
