/*
 * Supplies the answers a library class falls back on for whatever it does not override. The load
 * operations for single assets call the virtual getter of the same kind and pass its result on, so
 * a subclass that overrides only getBytes has a matching loadBytes too. The handler runs before
 * the load call returns, and an asset that is not there reaches it as null or nullopt.
 */
#include "platform/assets/AssetLibrary.h"

namespace platform::assets {

bool AssetLibrary::exists(const std::string&, std::optional<AssetType>) { return false; }
Ref<display::BitmapData> AssetLibrary::getBitmapData(const std::string&) { return nullptr; }
Ref<utils::ByteArray> AssetLibrary::getBytes(const std::string&) { return nullptr; }
Ref<text::Font> AssetLibrary::getFont(const std::string&) { return nullptr; }
Ref<runtime::Object> AssetLibrary::getMovieClip(const std::string&) { return nullptr; }
Ref<media::Sound> AssetLibrary::getMusic(const std::string&) { return nullptr; }
std::optional<std::string> AssetLibrary::getPath(const std::string&) { return std::nullopt; }
Ref<media::Sound> AssetLibrary::getSound(const std::string&) { return nullptr; }
std::optional<std::string> AssetLibrary::getText(const std::string&) { return std::nullopt; }
// True even for ids that do not exist, so it says something only after exists has answered true.
bool AssetLibrary::isLocal(const std::string&, std::optional<AssetType>) { return true; }
std::vector<std::string> AssetLibrary::list(std::optional<AssetType>) { return {}; }

// There is nothing to fetch, so the library hands itself over as already loaded.
void AssetLibrary::load(const Handler<Ref<AssetLibrary>>& handler) {
  if (handler) handler(self<AssetLibrary>());
}

// Without a handler the getter is not called either, so no work is done for a result nobody
// receives.
void AssetLibrary::loadBitmapData(const std::string& id, const Handler<Ref<display::BitmapData>>& handler) {
  if (handler) handler(getBitmapData(id));
}

void AssetLibrary::loadBytes(const std::string& id, const Handler<Ref<utils::ByteArray>>& handler) {
  if (handler) handler(getBytes(id));
}

void AssetLibrary::loadFont(const std::string& id, const Handler<Ref<text::Font>>& handler) {
  if (handler) handler(getFont(id));
}

void AssetLibrary::loadMovieClip(const std::string& id, const Handler<Ref<runtime::Object>>& handler) {
  if (handler) handler(getMovieClip(id));
}

void AssetLibrary::loadMusic(const std::string& id, const Handler<Ref<media::Sound>>& handler) {
  if (handler) handler(getMusic(id));
}

void AssetLibrary::loadSound(const std::string& id, const Handler<Ref<media::Sound>>& handler) {
  if (handler) handler(getSound(id));
}

// Depends on getText, which does not fall back on getBytes: a subclass overriding getBytes alone
// still answers nullopt here.
void AssetLibrary::loadText(const std::string& id, const Handler<std::optional<std::string>>& handler) {
  if (handler) handler(getText(id));
}

}  // namespace platform::assets
