/*
 * Finds assets by id across named libraries, optionally through a cache. Libraries,
 * default-library factory and cache sit in one Registry that the Context keeps. An id is split
 * into a library and a remainder; resolve then checks that the library exists, has the asset and
 * has it locally, logging the first check that fails. The library is asked by the remainder, while
 * the cache is keyed by the full id. The default library is made on first need, so a factory set
 * after that has no effect.
 */
#include "platform/assets/Assets.h"

#include <map>

#include "platform/Context.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Entry.h"

namespace platform::assets {

namespace {

const char* const DEFAULT_LIBRARY = "default";

struct Registry {
  std::map<std::string, Ref<AssetLibrary>> libraries;
  Assets::LibraryFactory factory;
  Ref<AssetCache> cache;
};

Registry& registry() { return Context::state<Registry>(); }

struct Target {
  Ref<AssetLibrary> library;
  std::string rest;
};

// Only the first colon separates: "ui:a:b" asks library "ui" for "a:b". An id without a colon goes
// to the default library, creating it if needed.
Target split(const std::string& id) {
  auto colon = id.find(':');
  if (colon == std::string::npos) return {Assets::getLibrary(DEFAULT_LIBRARY), id};
  return {Assets::getLibrary(id.substr(0, colon)), id.substr(colon + 1)};
}

// Follows the same rule as split, and is needed for the log line because a Target without a
// library has no name to show.
std::string libraryName(const std::string& id) {
  auto colon = id.find(':');
  return colon == std::string::npos ? DEFAULT_LIBRARY : id.substr(0, colon);
}

// The library that holds a local asset of this kind, or null after logging why.
// Without a kind (paths) the message leaves the kind out.
Ref<AssetLibrary> resolve(const std::string& id, std::optional<AssetType> kind, std::string& rest) {
  Target t = split(id);
  if (!t.library) {
    runtime::trace("[Assets] There is no asset library named \"" + libraryName(id) + "\"");
    return nullptr;
  }
  std::string kindWord = kind ? std::string(assetTypeName(*kind)) + " " : std::string();
  // Must come before isLocal, whose default is true even for unknown ids.
  if (!t.library->exists(t.rest, kind)) {
    runtime::trace("[Assets] There is no " + kindWord + "asset with an ID of \"" + id + "\"");
    return nullptr;
  }
  if (!t.library->isLocal(t.rest, kind)) {
    runtime::trace("[Assets] " + kindWord + "asset \"" + id + "\" is not local");
    return nullptr;
  }
  // rest is written only on success; callers must test the returned library before using it.
  rest = std::move(t.rest);
  return t.library;
}

// One shape for the cached getters: cache first, then the library.
template <class T, class Get, class Read, class Write>
Ref<T> cachedGet(const std::string& id, AssetType kind, bool useCache, Get get, Read read, Write write) {
  if (useCache) {
    // A hit skips resolve, so no library is asked and nothing is logged; the entry answers even if
    // its library has since been replaced.
    if (Ref<T> hit = read(*Assets::cache(), id)) return hit;
  }
  std::string rest;
  Ref<AssetLibrary> library = resolve(id, kind, rest);
  if (!library) return nullptr;
  Ref<T> object = get(*library, rest);
  // Null is not stored, so an asset that failed to load is tried again on the next call. With
  // useCache false the cache is neither read nor written.
  if (useCache && object) write(*Assets::cache(), id, object);
  return object;
}

}  // namespace

// Replaces a library of the same name, but assets already cached from the old one stay cached.
// Registering "default" before its first use keeps the factory from being called.
void Assets::registerLibrary(const std::string& name, const Ref<AssetLibrary>& library) {
  registry().libraries[name] = library;
}

Ref<AssetLibrary> Assets::getLibrary(const std::string& name) {
  Registry& r = registry();
  auto it = r.libraries.find(name);
  if (it != r.libraries.end()) return it->second;
  if (name != DEFAULT_LIBRARY) return nullptr;
  Ref<AssetLibrary> library = r.factory ? r.factory() : nullptr;
  // With no factory, or one that returns null, an empty base library stands in, so ids without a
  // colon are reported as missing assets rather than a missing library.
  if (!library) library = make<AssetLibrary>();
  // The factory may have registered libraries itself; look the map up afresh.
  registry().libraries[name] = library;
  return library;
}

void Assets::setDefaultLibraryFactory(LibraryFactory factory) { registry().factory = std::move(factory); }

Ref<display::BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
  return cachedGet<display::BitmapData>(
      id, AssetType::IMAGE, useCache, [](AssetLibrary& l, const std::string& r) { return l.getBitmapData(r); },
      [](const AssetCache& c, const std::string& i) { return c.getBitmapData(i); },
      [](AssetCache& c, const std::string& i, const Ref<display::BitmapData>& o) { c.setBitmapData(i, o); });
}

Ref<media::Sound> Assets::getSound(const std::string& id, bool useCache) {
  return cachedGet<media::Sound>(
      id, AssetType::SOUND, useCache, [](AssetLibrary& l, const std::string& r) { return l.getSound(r); },
      [](const AssetCache& c, const std::string& i) { return c.getSound(i); },
      [](AssetCache& c, const std::string& i, const Ref<media::Sound>& o) { c.setSound(i, o); });
}

Ref<media::Sound> Assets::getMusic(const std::string& id, bool useCache) {
  return cachedGet<media::Sound>(
      id, AssetType::MUSIC, useCache, [](AssetLibrary& l, const std::string& r) { return l.getMusic(r); },
      [](const AssetCache& c, const std::string& i) { return c.getMusic(i); },
      [](AssetCache& c, const std::string& i, const Ref<media::Sound>& o) { c.setMusic(i, o); });
}

Ref<text::Font> Assets::getFont(const std::string& id, bool useCache) {
  return cachedGet<text::Font>(
      id, AssetType::FONT, useCache, [](AssetLibrary& l, const std::string& r) { return l.getFont(r); },
      [](const AssetCache& c, const std::string& i) { return c.getFont(i); },
      [](AssetCache& c, const std::string& i, const Ref<text::Font>& o) { c.setFont(i, o); });
}

// Asks for the BINARY kind whatever the asset is, so a library must accept that kind in exists for
// its bytes to be reachable. Results are not cached.
Ref<utils::ByteArray> Assets::getBytes(const std::string& id) {
  std::string rest;
  Ref<AssetLibrary> library = resolve(id, AssetType::BINARY, rest);
  return library ? library->getBytes(rest) : nullptr;
}

// Built on getBytes, so the library's own getText is not consulted. The bytes are copied
// unchanged, and an empty asset gives an empty string, not nullopt.
std::optional<std::string> Assets::getText(const std::string& id) {
  Ref<utils::ByteArray> bytes = getBytes(id);
  if (!bytes) return std::nullopt;
  return std::string(bytes->data.begin(), bytes->data.end());
}

std::optional<std::string> Assets::getPath(const std::string& id) {
  std::string rest;
  Ref<AssetLibrary> library = resolve(id, std::nullopt, rest);
  return library ? library->getPath(rest) : std::nullopt;
}

// Logs nothing and does not ask isLocal, so true does not promise that a getter will succeed.
bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
  Target t = split(id);
  return t.library && t.library->exists(t.rest, type);
}

// Covers the default library only; assets of other registered libraries are not listed.
std::vector<std::string> Assets::list(std::optional<AssetType> type) {
  Ref<AssetLibrary> library = getLibrary(DEFAULT_LIBRARY);
  return library ? library->list(type) : std::vector<std::string>{};
}

// Callers share this one object, so removing an entry through it makes the next cached getter go
// back to the library.
Ref<AssetCache> Assets::cache() {
  Registry& r = registry();
  if (!r.cache) r.cache = make<AssetCache>();
  return r.cache;
}

}  // namespace platform::assets
