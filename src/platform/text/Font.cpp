/*
 * Keeps the registered font faces of the current context and finds one by family name.
 * registerFont opens an embedded resource through FreeType and stores the face; resolve and
 * enumerateFonts only read that list. Order of registration matters, since the first face also
 * serves every family name that is not found.
 */
#include "platform/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

#include "platform/Context.h"
#include "platform/PlatformError.h"
#include "platform/assets/EmbeddedResources.h"
#include "platform/text/FontFace.h"
#include "runtime/Entry.h"

namespace platform::text {

namespace {

struct FontState {
  FT_Library library = nullptr;
  std::vector<std::string> resources;
  std::vector<std::unique_ptr<FontFace>> faces;
  bool reportedNone = false;

  FontState() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~FontState() {
    // The faces were opened with this library, so they are dropped while it still exists; members
    // would otherwise be destroyed only after this body has closed it.
    faces.clear();
    if (library) FT_Done_FreeType(library);
  }
};

FontState& fonts() { return Context::state<FontState>(); }

}  // namespace

void Font::init(std::string filename, std::optional<FontStyle> style, std::optional<FontType> type) {
  fontName_ = std::move(filename);
  fontStyle_ = style.value_or(FontStyle::REGULAR);
  fontType_ = type.value_or(FontType::EMBEDDED);
}

void Font::registerFont(const Ref<Font>& font) {
  if (font) registerFont(font->resourceName());
}

void Font::registerFont(const std::string& resourceName) {
  FontState& st = fonts();
  for (const auto& r : st.resources)
    if (r == resourceName) return;
  // The embedded bytes live for the whole process, as the face needs.
  auto bytes = assets::EmbeddedResources::get(resourceName);
  auto face = FontFace::open(st.library, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  if (!face) throw PlatformError("Font: cannot load " + resourceName);
  // Recorded only once the face has opened, so a failed load can be tried again.
  st.resources.push_back(resourceName);
  // The first face of a family stays and the new one is discarded, so pointers already given out
  // by resolve remain valid.
  for (const auto& f : st.faces)
    if (f->family() == face->family()) return;
  st.faces.push_back(std::move(face));
}

std::vector<Ref<Font>> Font::enumerateFonts(bool) {
  std::vector<Ref<Font>> out;
  for (const auto& f : fonts().faces) out.push_back(make<Font>(f->family(), FontStyle::REGULAR, FontType::EMBEDDED));
  return out;
}

// The state keeps ownership of the face. Its address does not change when more fonts are
// registered, as the list holds pointers. Null comes back only when nothing is registered, and
// that is traced once per context state.
FontFace* Font::resolve(const std::string& name) {
  FontState& st = fonts();
  if (st.faces.empty()) {
    if (!st.reportedNone) {
      st.reportedNone = true;
      runtime::trace("Font: no font is registered; texts are empty");
    }
    return nullptr;
  }
  for (const auto& f : st.faces)
    if (f->family() == name) return f.get();
  return st.faces.front().get();
}

}  // namespace platform::text
