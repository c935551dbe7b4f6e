/*
 * Finds assets by id through three tables: className holds embedded classes, path holds files
 * named by the manifest, and type holds the kind of both. The getters that return objects try
 * className first, then path, and give null when neither has the id. The load methods are the same
 * lookups with the result passed to a handler, and the text methods decode what the byte methods
 * return. init registers the embedded sounds; loadManifest adds the files.
 */
#include "game/DefaultAssetLibrary.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "vorn/system/ASSET_assets_sounds_beep_ogg.h"
#include "vorn/system/ASSET_assets_sounds_vorn_ogg.h"
#include "platform/assets/AssetManifest.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/URLRequest.h"
#include "runtime/Entry.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace game {

using platform::assets::AssetType;
using runtime::make;
using runtime::Ref;

namespace {

// Null means the class made no instance, which callers pass on like an unknown id. An instance of
// another type than T raises instead, so a wrong registration is not mistaken for a missing asset.
template <class T>
Ref<T> instanceAs(const runtime::ClassInfo* cls) {
  Ref<runtime::Object> instance = cls->createInstance();
  if (!instance) return nullptr;
  Ref<T> typed = std::dynamic_pointer_cast<T>(instance);
  if (!typed) throw runtime::Error("Invalid Cast");
  return typed;
}

// Reading starts at the current position, so it is set back to 0 first; from any later position
// fewer than get_length bytes would remain.
std::string wholeText(const Ref<platform::utils::ByteArray>& bytes) {
  bytes->set_position(0);
  return bytes->readUTFBytes(bytes->get_length());
}

}  // namespace

// Clearing first means a repeated init keeps no entries from the run before. The two sounds are
// set after the base init, so they replace whatever it may have stored under these ids.
void DefaultAssetLibrary::init() {
  type.clear();
  path.clear();
  className.clear();
  AssetLibrary::init();
  className["assets/sounds/beep.ogg"] = &vorn::system::ASSET_assets_sounds_beep_ogg::staticClass();
  type["assets/sounds/beep.ogg"] = AssetType::SOUND;
  className["assets/sounds/vorn.ogg"] = &vorn::system::ASSET_assets_sounds_vorn_ogg::staticClass();
  type["assets/sounds/vorn.ogg"] = AssetType::SOUND;
}

// An absent type compares unequal to every registered one, so it falls through to the last line
// and matches any known id. For an id registered as SOUND, a request for SOUND, MUSIC, BINARY or
// no type gives true, and any other type gives false.
bool DefaultAssetLibrary::exists(const std::string& id, std::optional<AssetType> requested) {
  auto it = type.find(id);
  if (it == type.end()) return false;
  AssetType registered = it->second;
  if (requested == registered) return true;
  // Sounds and music answer for each other.
  bool soundLike = requested == AssetType::SOUND || requested == AssetType::MUSIC;
  if (soundLike && (registered == AssetType::MUSIC || registered == AssetType::SOUND)) return true;
  return !requested || requested == AssetType::BINARY;
}

Ref<platform::display::BitmapData> DefaultAssetLibrary::getBitmapData(const std::string& id) {
  if (auto it = className.find(id); it != className.end()) return instanceAs<platform::display::BitmapData>(it->second);
  auto p = path.find(id);
  return p == path.end() ? nullptr : platform::display::BitmapData::load(p->second);
}

Ref<platform::utils::ByteArray> DefaultAssetLibrary::getBytes(const std::string& id) {
  if (auto it = className.find(id); it != className.end()) return instanceAs<platform::utils::ByteArray>(it->second);
  auto p = path.find(id);
  return p == path.end() ? nullptr : platform::utils::ByteArray::readFile(p->second);
}

// Each call for an embedded font makes a new instance and registers it before returning it. A font
// from a file is returned without being registered here.
Ref<platform::text::Font> DefaultAssetLibrary::getFont(const std::string& id) {
  if (auto it = className.find(id); it != className.end()) {
    // The registry reads the resource name from an instance of the class.
    Ref<platform::text::Font> font = instanceAs<platform::text::Font>(it->second);
    if (font) platform::text::Font::registerFont(font);
    return font;
  }
  auto p = path.find(id);
  return p == path.end() ? nullptr : make<platform::text::Font>(p->second);
}

// A file is always opened with the music flag set, whatever type the manifest gave it; getSound
// takes the flag from that type.
Ref<platform::media::Sound> DefaultAssetLibrary::getMusic(const std::string& id) {
  if (auto it = className.find(id); it != className.end()) return instanceAs<platform::media::Sound>(it->second);
  auto p = path.find(id);
  return p == path.end() ? nullptr : make<platform::media::Sound>(platform::utils::URLRequest(p->second), true);
}

// Only manifest files have a path, so an embedded id gives nullopt even though exists knows it.
std::optional<std::string> DefaultAssetLibrary::getPath(const std::string& id) {
  auto p = path.find(id);
  return p == path.end() ? std::nullopt : std::optional<std::string>(p->second);
}

Ref<platform::media::Sound> DefaultAssetLibrary::getSound(const std::string& id) {
  if (auto it = className.find(id); it != className.end()) return instanceAs<platform::media::Sound>(it->second);
  auto p = path.find(id);
  if (p == path.end()) return nullptr;
  auto t = type.find(id);
  bool music = t != type.end() && t->second == AssetType::MUSIC;
  return make<platform::media::Sound>(platform::utils::URLRequest(p->second), music);
}

std::optional<std::string> DefaultAssetLibrary::getText(const std::string& id) {
  Ref<platform::utils::ByteArray> bytes = getBytes(id);
  if (!bytes) return std::nullopt;
  return wholeText(bytes);
}

bool DefaultAssetLibrary::isLocal(const std::string&, std::optional<AssetType>) { return true; }

// Filtering goes through exists, so its looser matches count here too: asking for MUSIC also lists
// ids registered as SOUND, and asking for BINARY lists every id.
std::vector<std::string> DefaultAssetLibrary::list(std::optional<AssetType> requested) {
  std::vector<std::string> ids;
  for (const auto& [id, registered] : type) {
    (void)registered;
    if (!requested || exists(id, requested)) ids.push_back(id);
  }
  return ids;
}

// The handler runs before this returns, with null for an unknown id. If the getter raises, the
// error reaches the caller and the handler is not called. The other load methods behave alike.
void DefaultAssetLibrary::loadBitmapData(const std::string& id,
                                         const Handler<Ref<platform::display::BitmapData>>& handler) {
  handler(getBitmapData(id));
}

void DefaultAssetLibrary::loadBytes(const std::string& id, const Handler<Ref<platform::utils::ByteArray>>& handler) {
  handler(getBytes(id));
}

void DefaultAssetLibrary::loadFont(const std::string& id, const Handler<Ref<platform::text::Font>>& handler) {
  handler(getFont(id));
}

void DefaultAssetLibrary::loadMusic(const std::string& id, const Handler<Ref<platform::media::Sound>>& handler) {
  handler(getMusic(id));
}

void DefaultAssetLibrary::loadSound(const std::string& id, const Handler<Ref<platform::media::Sound>>& handler) {
  handler(getSound(id));
}

// The inner handler keeps its own copy of the caller's, so it does not depend on how long
// loadBytes holds it.
void DefaultAssetLibrary::loadText(const std::string& id, const Handler<std::optional<std::string>>& handler) {
  loadBytes(id, Handler<Ref<platform::utils::ByteArray>>([handler](const Ref<platform::utils::ByteArray>& bytes) {
              handler(bytes ? std::optional<std::string>(wholeText(bytes)) : std::nullopt);
            }));
}

// The name is relative, so the manifest is looked for in the working directory. A missing or
// unreadable one only leaves a warning, and the embedded assets stay usable.
void DefaultAssetLibrary::loadManifest() {
  try {
    const std::string file = "manifest";
    Ref<platform::utils::ByteArray> bytes;
    if (std::filesystem::exists(file)) bytes = platform::utils::ByteArray::readFile(file);
    if (!bytes) {
      runtime::trace("Warning: Could not load asset manifest (bytes was null)");
      return;
    }
    std::string content = wholeText(bytes);
    // Read in full before anything is registered: a bad record changes nothing.
    std::vector<platform::assets::AssetManifest::Entry> entries = platform::assets::AssetManifest::read(content);
    for (const auto& entry : entries) {
      // An embedded asset wins over a file of the same id: an entry for "assets/sounds/beep.ogg"
      // is skipped once init has registered the class, so its path and type stay untouched. Among
      // entries sharing an id, the last one stays.
      if (className.count(entry.id)) continue;
      path[entry.id] = entry.path;
      type[entry.id] = entry.type;
    }
  } catch (const std::exception& e) {
    runtime::trace(std::string("Warning: Could not load asset manifest (") + e.what() + ")");
  }
}

}  // namespace game
