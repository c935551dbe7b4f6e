#include "game/DefaultAssetLibrary.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "game/ByName.h"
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

template <class T>
Ref<T> instanceAs(const runtime::ClassInfo* cls) {
  Ref<runtime::Object> instance = cls->createInstance();
  if (!instance) return nullptr;
  Ref<T> typed = std::dynamic_pointer_cast<T>(instance);
  if (!typed) throw runtime::Error("Invalid Cast");
  return typed;
}

std::string wholeText(const Ref<platform::utils::ByteArray>& bytes) {
  bytes->set_position(0);
  return bytes->readUTFBytes(bytes->get_length());
}

}  // namespace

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

Ref<platform::media::Sound> DefaultAssetLibrary::getMusic(const std::string& id) {
  if (auto it = className.find(id); it != className.end()) return instanceAs<platform::media::Sound>(it->second);
  auto p = path.find(id);
  return p == path.end() ? nullptr : make<platform::media::Sound>(platform::utils::URLRequest(p->second), true);
}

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

std::vector<std::string> DefaultAssetLibrary::list(std::optional<AssetType> requested) {
  std::vector<std::string> ids;
  for (const auto& [id, registered] : type) {
    (void)registered;
    if (!requested || exists(id, requested)) ids.push_back(id);
  }
  return ids;
}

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

void DefaultAssetLibrary::loadText(const std::string& id, const Handler<std::optional<std::string>>& handler) {
  loadBytes(id, Handler<Ref<platform::utils::ByteArray>>([handler](const Ref<platform::utils::ByteArray>& bytes) {
              handler(bytes ? std::optional<std::string>(wholeText(bytes)) : std::nullopt);
            }));
}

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
      if (className.count(entry.id)) continue;
      path[entry.id] = entry.path;
      type[entry.id] = entry.type;
    }
  } catch (const std::exception& e) {
    runtime::trace(std::string("Warning: Could not load asset manifest (") + e.what() + ")");
  }
}

namespace {

using runtime::CallArgs;
using runtime::Dynamic;

// A kind by name ("SOUND") or by its number; null is no kind.
std::optional<AssetType> typeOf(const Dynamic& v) {
  if (v.isNull()) return std::nullopt;
  constexpr int32_t kinds = static_cast<int32_t>(AssetType::TEXT) + 1;
  for (int32_t n = 0; n < kinds; ++n) {
    const auto type = static_cast<AssetType>(n);
    if (v.isNumber() ? v.asInt() == n : v.asString() == platform::assets::assetTypeName(type)) return type;
  }
  throw runtime::Error("Invalid Cast");
}

Dynamic optionalText(const std::optional<std::string>& text) { return text ? Dynamic(*text) : Dynamic(); }

template <class T>
DefaultAssetLibrary::Handler<T> handlerArg(const CallArgs& a, std::size_t i) {
  Ref<runtime::Function> fn = a.require<runtime::Function>(i);
  return DefaultAssetLibrary::Handler<T>([fn](const T& asset) {
    if constexpr (std::is_same_v<T, std::optional<std::string>>)
      fn->call({optionalText(asset)});
    else
      fn->call({Dynamic(asset)});
  });
}

// A map by name: a record of its entries, and back from one whose values
// each convert, or nothing changes.
template <class V, class Out>
Dynamic mapRecord(const std::map<std::string, V>& map, Out out) {
  auto record = make<runtime::Record>();
  for (const auto& [id, value] : map) record->set(id, out(value));
  return Dynamic(record);
}
template <class V, class In>
std::map<std::string, V> recordMap(const Dynamic& value, In in) {
  std::map<std::string, V> map;
  if (value.isNull()) return map;
  auto record = value.asRecord();
  if (!record) throw runtime::Error("Invalid Cast");
  for (const auto& [id, v] : record->fields()) map[id] = in(v);
  return map;
}

// A load by name: the id, then a function value that is called with the asset.
template <class T>
std::function<Dynamic(DefaultAssetLibrary&, const CallArgs&)> loader(
    void (DefaultAssetLibrary::*load)(const std::string&, const DefaultAssetLibrary::Handler<T>&)) {
  return [load](DefaultAssetLibrary& l, const CallArgs& a) {
    (l.*load)(a.str(0), handlerArg<T>(a, 1));
    return Dynamic();
  };
}

AssetType typeValue(const Dynamic& v) {
  std::optional<AssetType> type = typeOf(v);
  if (!type) throw runtime::Error("Invalid Cast");
  return *type;
}

}  // namespace

const runtime::ClassInfo& DefaultAssetLibrary::staticClass() {
  using L = DefaultAssetLibrary;
  static const runtime::ClassInfo info("DefaultAssetLibrary", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<L>(c)
        .accessors(
            "className",
            [](L& l) { return mapRecord(l.className, [](const runtime::ClassInfo* cls) { return Dynamic(cls); }); },
            [](L& l, const Dynamic& v) {
              l.className = recordMap<const runtime::ClassInfo*>(v, [](const Dynamic& d) {
                return runtime::castDynamic<const runtime::ClassInfo*>(d);
              });
            })
        .accessors(
            "path",
            [](L& l) { return mapRecord(l.path, [](const std::string& p) { return Dynamic(p); }); },
            [](L& l, const Dynamic& v) {
              l.path = recordMap<std::string>(v, [](const Dynamic& d) { return runtime::castDynamic<std::string>(d); });
            })
        .accessors(
            "type",
            [](L& l) {
              return mapRecord(l.type, [](AssetType t) { return Dynamic(platform::assets::assetTypeName(t)); });
            },
            [](L& l, const Dynamic& v) { l.type = recordMap<AssetType>(v, &typeValue); })
        .method("exists", [](L& l, const CallArgs& a) { return Dynamic(l.exists(a.str(0), typeOf(a[1]))); })
        .method("getBitmapData", [](L& l, const CallArgs& a) { return Dynamic(l.getBitmapData(a.str(0))); })
        .method("getBytes", [](L& l, const CallArgs& a) { return Dynamic(l.getBytes(a.str(0))); })
        .method("getFont", [](L& l, const CallArgs& a) { return Dynamic(l.getFont(a.str(0))); })
        .method("getMusic", [](L& l, const CallArgs& a) { return Dynamic(l.getMusic(a.str(0))); })
        .method("getPath", [](L& l, const CallArgs& a) { return optionalText(l.getPath(a.str(0))); })
        .method("getSound", [](L& l, const CallArgs& a) { return Dynamic(l.getSound(a.str(0))); })
        .method("getText", [](L& l, const CallArgs& a) { return optionalText(l.getText(a.str(0))); })
        .method("isLocal", [](L& l, const CallArgs& a) { return Dynamic(l.isLocal(a.str(0), typeOf(a[1]))); })
        .method("list", [](L& l, const CallArgs& a) { return game::byname::toList(l.list(typeOf(a[0]))); })
        .method("loadBitmapData", loader(&L::loadBitmapData))
        .method("loadBytes", loader(&L::loadBytes))
        .method("loadFont", loader(&L::loadFont))
        .method("loadMusic", loader(&L::loadMusic))
        .method("loadSound", loader(&L::loadSound))
        .method("loadText", loader(&L::loadText))
        .method("loadManifest", &DefaultAssetLibrary::loadManifest)
        .creatable();
  });
  return info;
}

}  // namespace game
