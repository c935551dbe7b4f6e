#pragma once
// The asset registry: named libraries, asset ids and a cache.
//
// An id "lib:rest" (split at the first ':') is asked of library "lib" as
// "rest"; an id without ':' goes to library "default", made on first use by
// the installed factory (an empty AssetLibrary without one). A getter asks the
// library whether the asset exists and is local before it asks for the asset,
// and logs why when it gives null. Libraries, factory and cache live in the
// Context, so each start begins afresh.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/assets/AssetCache.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetType.h"

namespace platform::assets {

class Assets {
 public:
  using LibraryFactory = std::function<Ref<AssetLibrary>()>;

  static void registerLibrary(const std::string& name, const Ref<AssetLibrary>& library);
  // Null for an unknown name; "default" is made on first use.
  static Ref<AssetLibrary> getLibrary(const std::string& name);
  static void setDefaultLibraryFactory(LibraryFactory factory);

  static Ref<display::BitmapData> getBitmapData(const std::string& id, bool useCache = true);
  static Ref<media::Sound> getSound(const std::string& id, bool useCache = true);
  static Ref<media::Sound> getMusic(const std::string& id, bool useCache = true);
  static Ref<text::Font> getFont(const std::string& id, bool useCache = true);
  static Ref<utils::ByteArray> getBytes(const std::string& id);
  // The bytes of getBytes read as UTF-8 text.
  static std::optional<std::string> getText(const std::string& id);
  static std::optional<std::string> getPath(const std::string& id);

  // Answered by the library; nothing is logged.
  static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
  static std::vector<std::string> list(std::optional<AssetType> type = std::nullopt);

  static Ref<AssetCache> cache();
};

}  // namespace platform::assets
