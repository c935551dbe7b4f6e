#pragma once
// The registry's cache of loaded assets, by full id ("lib:rest" or "rest").
//
// Removing an absent entry is harmless. Sounds and music are kept apart
// because one id may be loaded both ways; removeSound drops both.

#include <map>
#include <string>

#include "platform/Ref.h"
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

namespace platform::assets {

class AssetCache : public runtime::Object {
 public:
  void init() {}

  void removeBitmapData(const std::string& id);
  void removeSound(const std::string& id);
  void removeFont(const std::string& id);
  void clear();

  // Used by Assets; a null result means "not cached".
  Ref<display::BitmapData> getBitmapData(const std::string& id) const;
  Ref<media::Sound> getSound(const std::string& id) const;
  Ref<media::Sound> getMusic(const std::string& id) const;
  Ref<text::Font> getFont(const std::string& id) const;
  void setBitmapData(const std::string& id, const Ref<display::BitmapData>& bitmap);
  void setSound(const std::string& id, const Ref<media::Sound>& sound);
  void setMusic(const std::string& id, const Ref<media::Sound>& music);
  void setFont(const std::string& id, const Ref<text::Font>& font);

 private:
  std::map<std::string, Ref<display::BitmapData>> bitmaps_;
  std::map<std::string, Ref<media::Sound>> sounds_;
  std::map<std::string, Ref<media::Sound>> music_;
  std::map<std::string, Ref<text::Font>> fonts_;
};

}  // namespace platform::assets
