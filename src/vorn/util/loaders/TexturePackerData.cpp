/*
 * Turns the JSON description of an atlas into a list of frames checked against the atlas image.
 * init stores the two names and calls parseData, which fetches the image through the bitmap cache
 * first, because its size is needed for the check, then the text, and hands both to a reader made
 * for that one parse. The reader throws on the first thing it cannot accept, so a list is
 * delivered whole or not at all.
 */
#include "vorn/util/loaders/TexturePackerData.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "vorn/VxG.h"
#include "vorn/math/VxPoint.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/util/VxDestroyUtil.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::util::loaders {

using Json = nlohmann::json;
using math::VxPoint;
using runtime::Error;
using runtime::Ref;

namespace {

// Reads one description; every complaint names the description and the element.
class DescriptionReader {
 public:
  // The source name is kept by reference, so it must outlive the reader; parseFrames meets this by
  // making and using the reader in a single expression.
  DescriptionReader(const std::string& source, int32_t imageWidth, int32_t imageHeight)
      : source_(source), imageWidth_(imageWidth), imageHeight_(imageHeight) {}

  TexturePackerData::FrameList read(const std::string& text) {
    // The length is tested before parsing, so an oversized text costs no parsing work.
    if (text.size() > detail::MAX_DESCRIPTION_BYTES)
      fail("is longer than " + std::to_string(detail::MAX_DESCRIPTION_BYTES) + " bytes");
    const Json root = parse(text);
    if (!root.is_object()) fail("is not a JSON object");
    const auto frames = root.find("frames");
    if (frames == root.end()) fail("has no \"frames\" member");
    if (!frames->is_array()) fail("has \"frames\" that is not an array (frames keyed by name are not read)");

    TexturePackerData::FrameList out;
    out.reserve(frames->size());
    // The index goes along only to name the frame in a complaint; one bad frame throws and
    // discards those already read.
    for (std::size_t i = 0; i < frames->size(); ++i) out.push_back(frame((*frames)[i], i));
    return out;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw Error("TexturePackerData: " + source_ + " " + what);
  }
  [[noreturn]] void failAt(std::size_t index, const std::string& what) const {
    fail("frame " + std::to_string(index) + " " + what);
  }

  Json parse(const std::string& text) const {
    // Deep nesting is refused while parsing, before any of it is built.
    const Json::parser_callback_t limitDepth = [this](int depth, Json::parse_event_t, Json&) {
      if (depth > detail::MAX_DEPTH)
        fail("nests deeper than " + std::to_string(detail::MAX_DEPTH) + " levels");
      // Returning true keeps the parsed value; false would silently leave it out of the result.
      return true;
    };
    try {
      return Json::parse(text, limitDepth);
    } catch (const Json::exception& e) {
      // The parser's own exceptions become the same error type as other complaints, with the
      // description named.
      fail(std::string("is not JSON (") + e.what() + ")");
    }
  }

  // A missing or null flag reads as false.
  bool flag(const Json& element, const char* key, std::size_t index) const {
    const auto v = element.find(key);
    if (v == element.end() || v->is_null()) return false;
    if (!v->is_boolean()) failAt(index, std::string("has \"") + key + "\" that is not a boolean");
    return v->get<bool>();
  }

  // A missing or null number reads as 0; anything else must be a finite number.
  double number(const Json& object, const char* key, const char* within, std::size_t index) const {
    const auto v = object.find(key);
    if (v == object.end() || v->is_null()) return 0;
    if (!v->is_number()) failAt(index, std::string("has \"") + within + "." + key + "\" that is not a number");
    const double d = v->get<double>();
    if (!std::isfinite(d)) failAt(index, std::string("has \"") + within + "." + key + "\" out of range");
    return d;
  }

  // The result refers into the parsed document, which read keeps alive until all frames are done.
  const Json& object(const Json& element, const char* key, std::size_t index) const {
    const auto v = element.find(key);
    if (v == element.end() || !v->is_object()) failAt(index, std::string("has no \"") + key + "\" object");
    return *v;
  }

  Ref<TextureAtlasFrame> frame(const Json& element, std::size_t index) const {
    if (!element.is_object()) failAt(index, "is not an object");
    auto f = runtime::make<TextureAtlasFrame>();
    f->trimmed = flag(element, "trimmed", index);
    f->rotated = flag(element, "rotated", index);
    if (const auto name = element.find("filename"); name != element.end() && !name->is_null()) {
      if (!name->is_string()) failAt(index, "has \"filename\" that is not a string");
      f->name = name->get<std::string>();
    }

    const Json& source = object(element, "sourceSize", index);
    const double sw = number(source, "w", "sourceSize", index);
    const double sh = number(source, "h", "sourceSize", index);
    // Zero is allowed, so a sourceSize without w or h passes with 0 for the missing side.
    if (sw < 0 || sh < 0 || sw > detail::MAX_SOURCE_SIDE || sh > detail::MAX_SOURCE_SIDE)
      failAt(index, "has a \"sourceSize\" outside 0 to " + runtime::formatFloat(detail::MAX_SOURCE_SIDE));
    const Json& trim = object(element, "spriteSourceSize", index);
    const double ox = number(trim, "x", "spriteSourceSize", index);
    const double oy = number(trim, "y", "spriteSourceSize", index);
    // Unlike the size, the offset may be negative; only its magnitude is limited.
    if (std::fabs(ox) > detail::MAX_SOURCE_SIDE || std::fabs(oy) > detail::MAX_SOURCE_SIDE)
      failAt(index, "has a \"spriteSourceSize\" offset out of range");

    const Json& rect = object(element, "frame", index);
    const double x = number(rect, "x", "frame", index);
    const double y = number(rect, "y", "frame", index);
    double w = number(rect, "w", "frame", index);
    double h = number(rect, "h", "frame", index);
    // A rotated frame is stored a quarter turn round: its area has the sides exchanged.
    if (f->rotated) std::swap(w, h);
    // Touching the edge is allowed: in an image 128 wide, x 96 with w 32 ends at 128 and passes,
    // while x 97 fails. The sums are made in double, so large values cannot overflow an integer.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > imageWidth_ || y + h > imageHeight_)
      failAt(index, "lies outside the " + std::to_string(imageWidth_) + "x" + std::to_string(imageHeight_) +
                        " image");

    // Points are taken from the pool only once the checks have passed, so a refused frame takes
    // none.
    f->sourceSize = VxPoint::get(sw, sh);
    f->offset = VxPoint::get(0, 0);
    f->offset->set(ox, oy);
    f->frame = platform::geom::Rectangle{x, y, w, h};
    f->additionalAngle = f->rotated ? -90 : 0;
    return f;
  }

  const std::string& source_;
  int32_t imageWidth_;
  int32_t imageHeight_;
};

}  // namespace

void TexturePackerData::init(const std::string& description_, const std::string& assetName_) {
  description = description_;
  assetName = assetName_;
  // The list exists before parsing, so frames is an empty list, not null, when a name is empty and
  // parseData returns early.
  frames = std::make_shared<FrameList>();
  parseData();
}

void TexturePackerData::parseData() {
  // A filled list makes a repeated call do nothing. An empty one does not count as loaded, so a
  // description with no frames is read again on each call.
  if (frames && !frames->empty()) return;
  // This also covers a destroyed object, whose names are both cleared.
  if (assetName.empty() || description.empty()) return;
  if (Ref<CachedGraphics> graphic = VxG::bitmap->add(runtime::Dynamic(assetName))) asset = graphic->bitmap;
  // Without the image the frames could not be checked against it.
  if (!asset) throw Error("TexturePackerData: there is no atlas image \"" + assetName + "\"");
  const std::optional<std::string> text = platform::assets::Assets::getText(description);
  if (!text) throw Error("TexturePackerData: there is no description \"" + description + "\"");
  // The result goes to a local first: if parsing throws, frames keeps what it held.
  FrameList parsed = detail::parseFrames(*text, asset->get_width(), asset->get_height(), "\"" + description + "\"");
  // An existing list is filled in place rather than replaced, so other holders of the same pointer
  // see the new frames.
  if (!frames) frames = std::make_shared<FrameList>();
  *frames = std::move(parsed);
}

TexturePackerData::FrameList detail::parseFrames(const std::string& text, int32_t imageWidth, int32_t imageHeight,
                                                const std::string& source) {
  return DescriptionReader(source, imageWidth, imageHeight).read(text);
}

void TexturePackerData::destroy() {
  frames = VxDestroyUtil::destroyArray(frames);
  assetName.clear();
  description.clear();
  // Only the reference is dropped; the bitmap belongs to its cache entry, which disposes of it.
  asset = nullptr;
}

}  // namespace vorn::util::loaders
