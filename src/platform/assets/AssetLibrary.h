#pragma once
// A source of assets by id, asked by the Assets registry.
//
// Every operation is virtual with a harmless default: nothing exists, every
// getter gives null and the load operations answer at once with the getter's
// result. A library class overrides what it holds.

#include <optional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/assets/AssetType.h"
#include "runtime/Callback.h"
#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
}
namespace platform::media {
class Sound;
}
namespace platform::text {
class Font;
}
namespace platform::utils {
class ByteArray;
}

namespace platform::assets {

class AssetLibrary : public runtime::Object {
 public:
  template <class T>
  using Handler = runtime::Callback<void(const T&)>;

  virtual ~AssetLibrary() = default;

  virtual bool exists(const std::string& id, std::optional<AssetType> type);
  virtual Ref<display::BitmapData> getBitmapData(const std::string& id);
  virtual Ref<utils::ByteArray> getBytes(const std::string& id);
  virtual Ref<text::Font> getFont(const std::string& id);
  // No movie-clip class exists on this platform; the slot is kept for libraries.
  virtual Ref<runtime::Object> getMovieClip(const std::string& id);
  virtual Ref<media::Sound> getMusic(const std::string& id);
  virtual std::optional<std::string> getPath(const std::string& id);
  virtual Ref<media::Sound> getSound(const std::string& id);
  virtual std::optional<std::string> getText(const std::string& id);
  virtual bool isLocal(const std::string& id, std::optional<AssetType> type);
  virtual std::vector<std::string> list(std::optional<AssetType> type);
  virtual void load(const Handler<Ref<AssetLibrary>>& handler);
  virtual void loadBitmapData(const std::string& id, const Handler<Ref<display::BitmapData>>& handler);
  virtual void loadBytes(const std::string& id, const Handler<Ref<utils::ByteArray>>& handler);
  virtual void loadFont(const std::string& id, const Handler<Ref<text::Font>>& handler);
  virtual void loadMovieClip(const std::string& id, const Handler<Ref<runtime::Object>>& handler);
  virtual void loadMusic(const std::string& id, const Handler<Ref<media::Sound>>& handler);
  virtual void loadSound(const std::string& id, const Handler<Ref<media::Sound>>& handler);
  virtual void loadText(const std::string& id, const Handler<std::optional<std::string>>& handler);
};

}  // namespace platform::assets
