/*
 * Keeps loaded assets in one map per kind, so the same id can name a bitmap, a sound, a music
 * track and a font at once. Setters replace what an id held, and entries stay until they are
 * removed or cleared, since nothing here expires them.
 */
#include "platform/assets/AssetCache.h"

namespace platform::assets {

namespace {

// Uses find rather than operator[], which would insert a null entry for every id asked about and
// cannot be called on a const map.
template <class T>
Ref<T> lookup(const std::map<std::string, Ref<T>>& map, const std::string& id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

void AssetCache::removeBitmapData(const std::string& id) { bitmaps_.erase(id); }

void AssetCache::removeSound(const std::string& id) {
  sounds_.erase(id);
  music_.erase(id);
}

void AssetCache::removeFont(const std::string& id) { fonts_.erase(id); }

void AssetCache::clear() {
  bitmaps_.clear();
  sounds_.clear();
  music_.clear();
  fonts_.clear();
}

Ref<display::BitmapData> AssetCache::getBitmapData(const std::string& id) const { return lookup(bitmaps_, id); }
Ref<media::Sound> AssetCache::getSound(const std::string& id) const { return lookup(sounds_, id); }
Ref<media::Sound> AssetCache::getMusic(const std::string& id) const { return lookup(music_, id); }
Ref<text::Font> AssetCache::getFont(const std::string& id) const { return lookup(fonts_, id); }

// Storing null is allowed but reads back the same as an absent entry.
void AssetCache::setBitmapData(const std::string& id, const Ref<display::BitmapData>& bitmap) { bitmaps_[id] = bitmap; }
void AssetCache::setSound(const std::string& id, const Ref<media::Sound>& sound) { sounds_[id] = sound; }
void AssetCache::setMusic(const std::string& id, const Ref<media::Sound>& music) { music_[id] = music; }
void AssetCache::setFont(const std::string& id, const Ref<text::Font>& font) { fonts_[id] = font; }

}  // namespace platform::assets
