#pragma once
// The frame registry of one bitmap: its tile sheet, every frame cut from it
// by key and the frame collections by key, so that all users of one sheet and
// grid share one collection, one set of frames and one set of tile ids.
//
// Owned by its cached graphic; owns its tile sheet, frames and collections.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"
#include "vorn/system/layer/Region.h"
#include "vorn/system/layer/TileSheetExt.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/util/IVxDestroyable.h"

namespace vorn::util::loaders {
class TexturePackerData;
class TextureAtlasFrame;
}  // namespace vorn::util::loaders

namespace vorn::system::layer {

class TileSheetData : public runtime::Object, public util::IVxDestroyable {
  VORN_CLASS()
 public:
  using CollectionMap = std::unordered_map<std::string, runtime::Ref<frames::VxSpriteFrames>>;
  using FrameMap = std::unordered_map<std::string, runtime::Ref<frames::VxFrame>>;
  using FrameList = std::vector<runtime::Ref<frames::VxFrame>>;
  using NameList = std::vector<std::string>;

  // Every field is null after destroy.
  runtime::Ref<TileSheetExt> tileSheet;
  runtime::Ref<CollectionMap> vxSpriteFrames;  // by grid key or atlas asset name
  runtime::Ref<FrameMap> vxFrames;             // by grid frame key or atlas frame name
  runtime::Ref<NameList> frameNames;           // in creation order
  runtime::Ref<FrameList> framesArr;           // in creation order
  runtime::Ref<platform::display::BitmapData> bitmap;

  void init(const runtime::Ref<platform::display::BitmapData>& bitmap);

  virtual runtime::Ref<frames::VxFrame> getFrame(const std::string& name);
  // The shared collection of the grid; the origin defaults to the cell's middle.
  virtual runtime::Ref<frames::VxSpriteFrames> getSpriteSheetFrames(
      const runtime::Ref<Region>& region, std::optional<platform::geom::Point> origin = std::nullopt);
  virtual std::string getSpriteSheetFrameKey(const platform::geom::Rectangle& rect, const platform::geom::Point& point);
  virtual std::string getKeyForSpriteSheetFrames(int32_t width, int32_t height, int32_t startX, int32_t startY,
                                                 int32_t endX, int32_t endY, int32_t xSpacing, int32_t ySpacing,
                                                 double originX, double originY);
  virtual bool containsSpriteSheetFrames(int32_t width, int32_t height, int32_t startX, int32_t startY, int32_t endX,
                                         int32_t endY, int32_t xSpacing, int32_t ySpacing, double originX,
                                         double originY);
  virtual runtime::Ref<frames::VxFrame> addSpriteSheetFrame(const platform::geom::Rectangle& rect,
                                                           const platform::geom::Point& point);
  virtual bool containsFrame(const std::string& key);
  virtual int32_t addTileRect(const platform::geom::Rectangle& rect,
                              std::optional<platform::geom::Point> point = std::nullopt);
  void destroy() override;
  // Moves the tile sheet to a reloaded bitmap; frames and tile ids stay valid.
  virtual void onContext(const runtime::Ref<platform::display::BitmapData>& bitmap);
  virtual runtime::Ref<frames::VxSpriteFrames> getTexturePackerFrames(
      const runtime::Ref<util::loaders::TexturePackerData>& data, int32_t startX = 0, int32_t startY = 0);
  virtual runtime::Ref<frames::VxFrame> addTexturePackerFrame(
      const runtime::Ref<util::loaders::TextureAtlasFrame>& frameData, int32_t startX = 0, int32_t startY = 0);
  virtual void destroyFrameBitmapDatas();

 private:
  void storeFrame(const std::string& key, const runtime::Ref<frames::VxFrame>& frame);
};

}  // namespace vorn::system::layer
