#pragma once
// One entry of the engine's bitmap cache: a bitmap under a key, with the
// frame registry its drawing goes through.
//
// STAND-IN until the graphics subsystem lands: the key, the bitmap, the
// persist flag and the registry made on first read. Use counts, dumping and
// atlas data come with that subsystem.

#include <string>

#include "platform/display/BitmapData.h"
#include "runtime/Object.h"
#include "vorn/system/layer/TileSheetData.h"

namespace vorn::util::loaders {

class CachedGraphics : public runtime::Object {
  VORN_CLASS()
 public:
  std::string key;
  runtime::Ref<platform::display::BitmapData> bitmap;
  bool persist = false;
  runtime::Ref<system::layer::TileSheetData> _tilesheet;

  void init(const std::string& key, const runtime::Ref<platform::display::BitmapData>& bitmap,
            bool persist = false);

  // Made from the bitmap on first read and kept; never null.
  virtual runtime::Ref<system::layer::TileSheetData> get_tilesheet();
};

}  // namespace vorn::util::loaders
