/*
 * Opens the library's three maps and its calls to dynamic code by name. Reading a map builds a
 * record from it, and writing one turns a record into a whole new map, so the two sides share no
 * container. Kinds come in through one converter, used by exists, isLocal, list and the type map.
 * A kind that does not convert raises an error before the library is touched.
 */
#include "game/DefaultAssetLibrary.h"

#include <map>
#include <optional>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace game {

using platform::assets::AssetType;
using runtime::Dynamic;

namespace {

// A kind by name ("SOUND") or by its number; null is no kind.
std::optional<AssetType> typeOf(const Dynamic& v) {
  if (v.isNull()) return std::nullopt;
  // The loop tries 0 up to and including TEXT, so TEXT has to stay the last kind: one numbered
  // after it would be refused here.
  constexpr int32_t kinds = static_cast<int32_t>(AssetType::TEXT) + 1;
  for (int32_t n = 0; n < kinds; ++n) {
    const auto type = static_cast<AssetType>(n);
    if (v.isNumber() ? v.asInt() == n : v.asString() == platform::assets::assetTypeName(type)) return type;
  }
  // Reached by a number outside the range, such as -1, and by a name no kind bears.
  throw runtime::Error("Invalid Cast");
}

// For entries of the type map: a call may leave its kind open with null, but an entry must hold
// one, so null is refused.
AssetType typeValue(const Dynamic& v) {
  std::optional<AssetType> type = typeOf(v);
  if (!type) throw runtime::Error("Invalid Cast");
  return *type;
}

// A map by name: a record of its entries, and back from one whose values
// each convert, or nothing changes.
template <class V, class Out>
Dynamic mapRecord(const std::map<std::string, V>& map, Out out) {
  // A fresh record on each read: setting a field in it does not reach the library until the record
  // is assigned back.
  auto record = runtime::make<runtime::Record>();
  for (const auto& [id, value] : map) record->set(id, out(value));
  return Dynamic(record);
}
template <class V, class In>
std::map<std::string, V> recordMap(const Dynamic& value, In in) {
  std::map<std::string, V> map;
  // Null counts as an empty map, so assigning null to one of the properties clears it.
  if (value.isNull()) return map;
  auto record = value.asRecord();
  if (!record) throw runtime::Error("Invalid Cast");
  // Entries gather in a local map that the setters assign only after the return, so a throw at the
  // third of five leaves the old map complete.
  for (const auto& [id, v] : record->fields()) map[id] = in(v);
  return map;
}

}  // namespace

// The kinds of asset are taken by name or by number, so the calls with a kind
// read it themselves; a load's handler is a function value called with the asset.
const runtime::ClassInfo& DefaultAssetLibrary::staticClass() {
  using L = DefaultAssetLibrary;
  using runtime::required;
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
              // Kinds read back as names even when they were written as numbers.
              return mapRecord(l.type, [](AssetType t) { return Dynamic(platform::assets::assetTypeName(t)); });
            },
            [](L& l, const Dynamic& v) { l.type = recordMap<AssetType>(v, &typeValue); })
        .method("exists", [](L& l, const std::string& id, const Dynamic& type) { return l.exists(id, typeOf(type)); })
        .method(VORN_METHOD(L, getBitmapData))
        .method(VORN_METHOD(L, getBytes))
        .method(VORN_METHOD(L, getFont))
        .method(VORN_METHOD(L, getMusic))
        .method(VORN_METHOD(L, getPath))
        .method(VORN_METHOD(L, getSound))
        .method(VORN_METHOD(L, getText))
        .method("isLocal",
                [](L& l, const std::string& id, const Dynamic& type) { return l.isLocal(id, typeOf(type)); })
        .method("list", [](L& l, const Dynamic& type) { return l.list(typeOf(type)); })
        .method(VORN_METHOD(L, loadBitmapData), required(1))
        .method(VORN_METHOD(L, loadBytes), required(1))
        .method(VORN_METHOD(L, loadFont), required(1))
        .method(VORN_METHOD(L, loadMusic), required(1))
        .method(VORN_METHOD(L, loadSound), required(1))
        .method(VORN_METHOD(L, loadText), required(1))
        .method(VORN_METHOD(L, loadManifest))
        .creatable(VORN_INIT(L));
  });
  return info;
}

}  // namespace game
