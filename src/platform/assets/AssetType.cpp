/*
 * Gives each asset kind its fixed name; manifest parsing matches these spellings exactly, so
 * changing one changes which manifests are accepted.
 */
#include "platform/assets/AssetType.h"

namespace platform::assets {

const char* assetTypeName(AssetType type) {
  switch (type) {
    case AssetType::BINARY: return "BINARY";
    case AssetType::FONT: return "FONT";
    case AssetType::IMAGE: return "IMAGE";
    case AssetType::MOVIE_CLIP: return "MOVIE_CLIP";
    case AssetType::MUSIC: return "MUSIC";
    case AssetType::SOUND: return "SOUND";
    case AssetType::TEMPLATE: return "TEMPLATE";
    case AssetType::TEXT: return "TEXT";
  }
  // Reached only by a value that is no enumerator.
  return "";
}

}  // namespace platform::assets
