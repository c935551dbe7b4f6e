#pragma once
// The kinds of asset a library can hold.

namespace platform::assets {

enum class AssetType { BINARY, FONT, IMAGE, MOVIE_CLIP, MUSIC, SOUND, TEMPLATE, TEXT };

// The kind's name as the registry's log lines print it ("IMAGE").
const char* assetTypeName(AssetType type);

}  // namespace platform::assets
