#pragma once
// Fonts: registering embedded TrueType faces and listing them.
//
// A format's font name selects the registered face of that family; any other
// name selects the default face, the first one registered.

#include <optional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/text/FontStyle.h"
#include "platform/text/FontType.h"
#include "runtime/Object.h"

namespace platform::text {

class FontFace;

class Font : public runtime::Object {
 public:
  void init(std::string filename = "", std::optional<FontStyle> style = std::nullopt,
            std::optional<FontType> type = std::nullopt);

  const std::string& get_fontName() const { return fontName_; }
  FontStyle get_fontStyle() const { return fontStyle_; }
  FontType get_fontType() const { return fontType_; }

  // The embedded resource with this font's bytes; embedded font classes override it.
  virtual std::string resourceName() const { return std::string(); }

  // Opens the font's resource and registers its face under the family name
  // stored in the file. Registering a resource or a family again does nothing.
  // Raises "Font: cannot load <resource>" when the bytes are not a font.
  static void registerFont(const Ref<Font>& font);
  static void registerFont(const std::string& resourceName);
  static std::vector<Ref<Font>> enumerateFonts(bool enumerateDeviceFonts = false);

  // The face a format's font name selects; null (logged once) when none is registered.
  static FontFace* resolve(const std::string& name);

 private:
  std::string fontName_;
  FontStyle fontStyle_ = FontStyle::REGULAR;
  FontType fontType_ = FontType::EMBEDDED;
};

}  // namespace platform::text
