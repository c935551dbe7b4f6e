#pragma once
// The program's asset library, the one the platform's registry asks for ids
// without a library prefix. It knows the engine's two embedded sounds, the
// volume tray's beep and the splash jingle, each made by an embedded class.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/AssetType.h"
#include "runtime/Object.h"

namespace runtime {
class ClassInfo;
}

namespace game {

class DefaultAssetLibrary : public platform::assets::AssetLibrary {
  VORN_CLASS()
 public:
  using AssetType = platform::assets::AssetType;

  // Id to the class whose instances are the asset.
  std::map<std::string, const runtime::ClassInfo*> className;
  // Id to a file path; only a manifest adds any.
  std::map<std::string, std::string> path;
  std::map<std::string, AssetType> type;

  void init();

  bool exists(const std::string& id, std::optional<AssetType> type) override;
  runtime::Ref<platform::display::BitmapData> getBitmapData(const std::string& id) override;
  runtime::Ref<platform::utils::ByteArray> getBytes(const std::string& id) override;
  runtime::Ref<platform::text::Font> getFont(const std::string& id) override;
  runtime::Ref<platform::media::Sound> getMusic(const std::string& id) override;
  std::optional<std::string> getPath(const std::string& id) override;
  runtime::Ref<platform::media::Sound> getSound(const std::string& id) override;
  std::optional<std::string> getText(const std::string& id) override;
  bool isLocal(const std::string& id, std::optional<AssetType> type) override;
  std::vector<std::string> list(std::optional<AssetType> type) override;
  void loadBitmapData(const std::string& id, const Handler<runtime::Ref<platform::display::BitmapData>>& handler) override;
  void loadBytes(const std::string& id, const Handler<runtime::Ref<platform::utils::ByteArray>>& handler) override;
  void loadFont(const std::string& id, const Handler<runtime::Ref<platform::text::Font>>& handler) override;
  void loadMusic(const std::string& id, const Handler<runtime::Ref<platform::media::Sound>>& handler) override;
  void loadSound(const std::string& id, const Handler<runtime::Ref<platform::media::Sound>>& handler) override;
  void loadText(const std::string& id, const Handler<std::optional<std::string>>& handler) override;

  // Adds the paths and kinds of the file "manifest" for ids without a class.
  // The file is read as data only (records of three texts); failures are
  // logged and change nothing.
  virtual void loadManifest();
};

}  // namespace game
