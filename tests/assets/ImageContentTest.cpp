// The embedded images, decoded by the platform and cut by the frame table, held
// to the rules the game's code and its look rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/EmbeddedFixture.h"
#include "platform/Ref.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/ByteArray.h"

using platform::make;
using platform::Ref;
using platform::display::BitmapData;

namespace {

// The frame table the game's image service cuts the atlas by: a frame is a new
// transparent bitmap of the bitmap size with the atlas rectangle pasted at the
// paste point. A copy of that table, for the test alone.
struct FrameEntry {
  const char* name;
  int32_t x, y, w, h;
  // The paste point can leave clear columns: glass is 6 wide, pasted at 1 into a bitmap 8 wide, so
  // columns 0 and 7 stay empty. For medal, the 72 pixels start at 8 in a bitmap of 80.
  int32_t bitmapW, bitmapH, pasteX, pasteY;
};

// The names are the keys under which the cut pictures are stored, so a repeated name would hide
// the earlier frame from the rules.
const FrameEntry kFrames[] = {
    {"bar", 0, 0, 5, 8, 5, 8, 0, 0},
    {"coin", 5, 0, 30, 8, 32, 8, 0, 0},
    {"tarro", 35, 0, 109, 44, 109, 44, 0, 0},
    {"ghost", 144, 0, 8, 16, 8, 16, 0, 0},
    {"glass", 152, 0, 6, 24, 8, 24, 1, 0},
    {"glass_borkend", 158, 0, 6, 24, 8, 24, 1, 0},
    {"grad", 164, 0, 1, 47, 1, 47, 0, 0},
    {"vorn", 165, 0, 32, 32, 32, 32, 0, 0},
    {"lock", 197, 0, 8, 8, 8, 8, 0, 0},
    {"medal", 0, 47, 72, 8, 80, 8, 8, 0},
    {"deda", 72, 47, 105, 45, 105, 45, 0, 0},
    {"q", 177, 47, 35, 35, 35, 35, 0, 0},
    {"over", 0, 92, 92, 81, 92, 81, 0, 0},
    {"plant", 92, 92, 4, 8, 8, 8, 3, 0},
    {"player", 96, 92, 24, 16, 24, 16, 0, 0},
    {"save", 120, 92, 8, 8, 8, 8, 0, 0},
    {"star", 128, 92, 8, 8, 8, 8, 0, 0},
    {"zorv", 136, 92, 99, 47, 99, 47, 0, 0},
    {"tile_bg", 235, 92, 8, 8, 8, 8, 0, 0},
    {"tile_bg_ex", 245, 92, 8, 8, 8, 8, 0, 0},
    {"gamejolt", 114, 150, 16, 16, 16, 16, 0, 0},
    {"toast_lvl", 0, 181, 100, 24, 100, 24, 0, 0},
    {"toast_prestige", 100, 181, 98, 30, 98, 30, 0, 0},
    {"toast_trophy", 0, 211, 106, 16, 106, 16, 0, 0},
    {"torch", 106, 211, 24, 16, 24, 16, 0, 0},
    {"trophy", 130, 211, 90, 10, 90, 10, 0, 0},
    {"twit", 220, 211, 16, 16, 16, 16, 0, 0},
    {"tile_fg", 0, 228, 128, 8, 128, 8, 0, 0},
    {"tile_fg_ex", 0, 240, 128, 8, 128, 8, 0, 0},
    {"", 100, 150, 14, 8, 14, 8, 0, 0},  // any other name: the error marker
};

const char* kAtlas = "__ASSET__:bitmap_control_Image_Atlas";
const char* kAuto = "__ASSET__:bitmap_vorn_tile_GraphicAuto";
const char* kAutoAlt = "__ASSET__:bitmap_vorn_tile_GraphicAutoAlt";

struct ImageEntry {
  const char* resource;
  int32_t width, height;
};

// Sizes in pixels, compared with the decoded images.
const ImageEntry kImages[] = {
    {kAtlas, 256, 256},
    {"__ASSET__:bitmap_vorn__VxSprite_GraphicDefault", 16, 16},
    {"__ASSET__:bitmap_vorn_system_GraphicLogo", 100, 100},
    {kAuto, 128, 8},
    {kAutoAlt, 128, 8},
    {"__ASSET__:bitmap_vorn_system_debug__Window_GraphicCloseButton", 8, 8},
    {"__ASSET__:bitmap_vorn_system_debug__Window_GraphicWindowHandle", 10, 10},
};

using Colours = std::set<uint32_t>;

// Colours are 0xAARRGGBB and compared whole, so the same colour at another alpha is a different
// entry.
const Colours kPlayerBlues = {0xFF6EA9E0, 0xFF5B8CBA, 0xFF507699};
const Colours kArmourOthers = {0xFFFFFF00, 0xFFE3E310, 0xFFC9C920, 0xFFFFFFFF, 0xFFEBE1E1, 0xFFCCC2C2};
// The eye, 0xFFFEFEFE, is deliberately distinct in value from 0xFFFFFFFF, which is reserved
// through kArmourOthers.
const Colours kPlayerOthers = {0xFF15222E, 0xFFF6D978, 0xFFFEFEFE, 0xFF000000};  // ink, face, eye, pupil
const Colours kCoinGolds = {0xFFF9B04A, 0xFFF99E1F, 0xFFDA8611, 0xFFC87909};
// Reserved for the coin frame like the golds, but the coin's own rule accepts golds only: a jade
// pixel there passes the atlas rule and fails the coin rule.
const Colours kCoinJades = {0xFF3A9421, 0xFF347D1F, 0xFF2F701C, 0xFF2D611F};
// These four are also the first four of kTorch, so the trophy rule can treat a flame colour as a
// torch colour.
const Colours kFlames = {0xFFF49F17, 0xFFF55916, 0xFFE5240F, 0xFF410000};
const Colours kTorch = {0xFFF49F17, 0xFFF55916, 0xFFE5240F, 0xFF410000, 0xFFBD7C28, 0xFFAF7120, 0xFF905F1F};
const Colours kTorchBlues = {0xFF87C1FF, 0xFF5B84FF, 0xFF3F46FF, 0xFF00002D, 0xFFCCCCCC, 0xFFBDBDBD, 0xFFA1A1A1};
// Two of these, 0xFF6EA9E0 and 0xFF507699, are player blues as well, so they are allowed in the
// player frame and in both title frames.
const Colours kTitleBlues = {0xFFAFC8DD, 0xFF89B6DD, 0xFF6EA9E0, 0xFF507699};
const Colours kTitleOthers = {0xFFFFFF00, 0xFFF2F204, 0xFFE3E310, 0xFFC9C920,
                              0xFFFFFFFF, 0xFFF2F2F2, 0xFFEBE1E1, 0xFFCCC2C2};
const Colours kHouseGreys = {0xFF2A2F36, 0xFF4A525C, 0xFF6E7782, 0xFF9AA3AD, 0xFFB7BFC4, 0xFFDDE2E6, 0xFFF8F8F8};

// Every colour the code recolours with, and the frames it may appear in.
std::map<uint32_t, std::set<std::string>> reservedColours() {
  std::map<uint32_t, std::set<std::string>> out;
  auto add = [&](std::initializer_list<const Colours*> sets, std::set<std::string> frames) {
    for (const Colours* s : sets)
      for (uint32_t c : *s) out[c].insert(frames.begin(), frames.end());
  };
  add({&kPlayerBlues, &kArmourOthers}, {"player"});
  add({&kCoinGolds, &kCoinJades}, {"coin"});
  add({&kTorch, &kTorchBlues}, {"torch", "trophy"});
  add({&kTitleBlues, &kTitleOthers}, {"tarro", "deda"});
  return out;
}

std::string hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", v);
  return buf;
}

std::string at(int32_t x, int32_t y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Decoded pixels, read back through the bitmap's own accessor.
struct Image {
  int32_t width = 0, height = 0;
  // Row by row from the top left, width * height entries.
  std::vector<uint32_t> px;

  static Image of(const Ref<BitmapData>& b) {
    Image img;
    img.width = b->get_width();
    img.height = b->get_height();
    for (int32_t y = 0; y < img.height; ++y)
      for (int32_t x = 0; x < img.width; ++x) img.px.push_back(b->getPixel32(x, y));
    return img;
  }
  uint32_t at(int32_t x, int32_t y) const {
    // No bounds check: x and y must lie inside. With a width of 24, (3, 2) is entry 2 * 24 + 3 =
    // 51.
    return px[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  // The rectangle has to lie inside the image, as at does not check it.
  Image sub(int32_t left, int32_t top, int32_t w, int32_t h) const {
    Image out;
    out.width = w;
    out.height = h;
    for (int32_t y = top; y < top + h; ++y)
      for (int32_t x = left; x < left + w; ++x) out.px.push_back(at(x, y));
    return out;
  }
  // Cells of w x h from left to right.
  std::vector<Image> cells(int32_t w, int32_t h) const {
    std::vector<Image> out;
    // A remainder narrower than a cell is dropped: a width of 32 gives four cells of 8, a width of
    // 30 only three.
    for (int32_t left = 0; left + w <= width; left += w) out.push_back(sub(left, 0, w, h));
    return out;
  }
  Colours colours() const {
    Colours out;
    for (uint32_t p : px)
      if (p >> 24) out.insert(p);
    return out;
  }
  std::vector<bool> alphaMask() const {
    std::vector<bool> out;
    for (uint32_t p : px) out.push_back((p >> 24) != 0);
    return out;
  }
  // Each pixel labelled by the first pixel of its colour: equal labels mean
  // the same split into equal-coloured sets.
  std::vector<size_t> partition() const {
    std::map<uint32_t, size_t> first;
    std::vector<size_t> out;
    // emplace keeps the entry of a colour already seen and returns its first index. Pixels A B A
    // give 0 1 0, as do C D C, while A B C gives 0 1 2; so recoloured copies of one drawing
    // compare equal.
    for (size_t i = 0; i < px.size(); ++i) out.push_back(first.emplace(px[i], i).first->second);
    return out;
  }
  bool opaque() const {
    return std::all_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
  }
  bool rowInked(int32_t y) const {
    for (int32_t x = 0; x < width; ++x)
      if (at(x, y) >> 24) return true;
    return false;
  }
  // Compares size and pixels, so images of different shape are unequal even with the same pixel
  // list.
  bool operator==(const Image&) const = default;
};

std::string listColours(const Colours& c) {
  std::string out;
  for (uint32_t v : c) out += (out.empty() ? "" : " ") + hex(v);
  return out;
}

Colours minus(const Colours& a, const Colours& b) {
  Colours out;
  // Needs both ranges sorted, which std::set guarantees.
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
  return out;
}

// An empty inner set is contained in anything, so rules that also forbid an empty cell have to
// test for that separately.
bool contains(const Colours& outer, const Colours& inner) { return minus(inner, outer).empty(); }

// Everything the rules look at: the atlas, each frame as its art (the atlas
// rectangle) and as the bitmap the game cuts, and the engine's tile sheets.
struct Pictures {
  Ref<BitmapData> atlas;
  std::map<std::string, Image> art, bitmap;
  Image autoSheet, altSheet;
};

Ref<BitmapData> decode(const std::string& resource) {
  return BitmapData::fromBytes(platform::utils::ByteArray::fromResource(resource));
}

Pictures cutPictures(const Ref<BitmapData>& atlas) {
  Pictures p;
  p.atlas = atlas;
  for (const FrameEntry& f : kFrames) {
    // Starts fully transparent, so whatever the paste does not cover reads as 0.
    auto cut = make<BitmapData>(f.bitmapW, f.bitmapH, true, 0u);
    cut->copyPixels(atlas, platform::geom::Rectangle{double(f.x), double(f.y), double(f.w), double(f.h)},
                    platform::geom::Point{double(f.pasteX), double(f.pasteY)});
    Image bmp = Image::of(cut);
    // Read back from the cut bitmap and not from the atlas, so art and bitmap come from the same
    // paste.
    p.art[f.name] = bmp.sub(f.pasteX, f.pasteY, f.w, f.h);
    p.bitmap[f.name] = bmp;
  }
  // The two sheets have resources of their own; a changed atlas passed in here does not affect
  // them.
  p.autoSheet = Image::of(decode(kAuto));
  p.altSheet = Image::of(decode(kAutoAlt));
  return p;
}

// One row of the table: the resource, the rule, and a check that returns what
// it found wrong (empty when the rule holds).
struct ImageRule {
  const char* resource;
  // Joined with the resource, this text becomes the key of a failure. The broken-copy test spells
  // some of these keys out, so the two must be changed together.
  const char* rule;
  // Stops at its first finding, so further faults under the same rule show only once that one is
  // gone.
  std::function<std::string(const Pictures&)> check;
};

const std::vector<ImageRule>& atlasRules() {
  static const std::vector<ImageRule> rules = {
      {"atlas", "the frame rectangles are disjoint and inside the atlas",
       [](const Pictures&) -> std::string {
         for (size_t i = 0; i < std::size(kFrames); ++i) {
           const FrameEntry& a = kFrames[i];
           if (a.x < 0 || a.y < 0 || a.x + a.w > 256 || a.y + a.h > 256) return std::string("outside: ") + a.name;
           for (size_t j = i + 1; j < std::size(kFrames); ++j) {
             const FrameEntry& b = kFrames[j];
             // Edges that merely touch do not overlap: bar covers x 0 to 4 and coin starts at 5,
             // so 5 < 0 + 5 is false.
             if (a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
               return std::string("'") + a.name + "' overlaps '" + b.name + "'";
           }
         }
         return "";
       }},
      {"atlas", "no non-transparent pixel outside the frame rectangles",
       [](const Pictures& p) -> std::string {
         for (int32_t y = 0; y < 256; ++y)
           for (int32_t x = 0; x < 256; ++x) {
             // Slow but simple: each of the 65536 pixels is tried against the frames until one
             // holds it.
             bool inside = std::any_of(std::begin(kFrames), std::end(kFrames), [&](const FrameEntry& f) {
               return x >= f.x && x < f.x + f.w && y >= f.y && y < f.y + f.h;
             });
             uint32_t v = p.atlas->getPixel32(x, y);
             if (!inside && v != 0) return at(x, y) + " is " + hex(v);
           }
         return "";
       }},
      {"atlas", "alpha only 0 or 255 outside glass, glass_borkend, grad and the bar's highlight",
       [](const Pictures& p) -> std::string {
         for (const FrameEntry& f : kFrames) {
           std::string name = f.name;
           if (name == "glass" || name == "glass_borkend" || name == "grad") continue;
           const Image& art = p.art.at(name);
           for (int32_t y = 0; y < art.height; ++y)
             for (int32_t x = 0; x < art.width; ++x) {
               uint32_t a = art.at(x, y) >> 24;
               // The one half-transparent pixel allowed in the bar; the bar's own rule fixes its
               // value.
               if (name == "bar" && x == 2 && y == 1) continue;
               if (a != 0 && a != 255) return "'" + name + "' " + at(x, y) + " is " + hex(art.at(x, y));
             }
         }
         return "";
       }},
      {"atlas", "reserved colours only in the frames recoloured with them",
       [](const Pictures& p) -> std::string {
         static const auto reserved = reservedColours();
         for (const FrameEntry& f : kFrames) {
           const Image& art = p.art.at(f.name);
           for (int32_t y = 0; y < art.height; ++y)
             for (int32_t x = 0; x < art.width; ++x) {
               // Looks up the whole value, alpha included, so a half-transparent version of a
               // reserved colour is not found here and is left to the alpha rule.
               auto it = reserved.find(art.at(x, y));
               if (it != reserved.end() && !it->second.count(f.name))
                 return std::string("'") + f.name + "' " + at(x, y) + " uses " + hex(it->first);
             }
         }
         return "";
       }},
  };
  return rules;
}

const std::vector<ImageRule>& frameRules() {
  static const std::vector<ImageRule> rules = {
      {"player", "opaque pixels only ink, the three blues, face, eye and pupil; each frame holds the blues, "
                 "the eye and an inked row 15",
       [](const Pictures& p) -> std::string {
         // Seven colours in the end: the three blues plus ink, face, eye and pupil. The needed set
         // is smaller, the blues and the eye.
         Colours allowed = kPlayerBlues;
         allowed.insert(kPlayerOthers.begin(), kPlayerOthers.end());
         Colours needed = kPlayerBlues;
         needed.insert(0xFFFEFEFE);
         // 24 pixels of width give three frames.
         auto cells = p.art.at("player").cells(8, 16);
         for (size_t i = 0; i < cells.size(); ++i) {
           std::string f = "frame " + std::to_string(i) + ": ";
           Colours used = cells[i].colours();
           if (!contains(allowed, used)) return f + "uses " + listColours(minus(used, allowed));
           if (!contains(used, needed)) return f + "lacks " + listColours(minus(needed, used));
           if (!cells[i].rowInked(15)) return f + "row 15 empty";
         }
         return "";
       }},
      {"coin", "only the four golds; frames occupy columns 0-7, 1-6, 2-5, 3-4; bitmap columns 30-31 transparent",
       [](const Pictures& p) -> std::string {
         Colours used = p.art.at("coin").colours();
         if (!contains(kCoinGolds, used)) return "uses " + listColours(minus(used, kCoinGolds));
         // Uses the 32-wide bitmap, because the art is 30 wide and would yield only three cells
         // instead of the four indexed below.
         const Image& bmp = p.bitmap.at("coin");
         auto cells = bmp.cells(8, 8);
         for (int32_t i = 0; i < 4; ++i) {
           // Starts from an impossible span, so a frame without ink keeps 8 and -1 and fails the
           // comparison.
           int32_t lo = 8, hi = -1;
           for (int32_t y = 0; y < 8; ++y)
             for (int32_t x = 0; x < 8; ++x)
               if (cells[size_t(i)].at(x, y) >> 24) lo = std::min(lo, x), hi = std::max(hi, x);
           // The coin narrows by one column on each side per frame: frame 2 must reach from column
           // 2 to 5.
           if (lo != i || hi != 7 - i)
             return "frame " + std::to_string(i) + " occupies columns " + std::to_string(lo) + "-" +
                    std::to_string(hi);
         }
         for (int32_t y = 0; y < 8; ++y)
           for (int32_t x : {30, 31})
             if (bmp.at(x, y)) return "bitmap " + at(x, y) + " not transparent";
         return "";
       }},
      {"torch", "only the seven colours; holder rows identical, flame rows pairwise different; each frame "
                "holds the four flame colours",
       [](const Pictures& p) -> std::string {
         Colours used = p.art.at("torch").colours();
         if (!contains(kTorch, used)) return "uses " + listColours(minus(used, kTorch));
         auto cells = p.art.at("torch").cells(8, 16);
         for (size_t i = 0; i < cells.size(); ++i) {
           if (!contains(cells[i].colours(), kFlames)) return "frame " + std::to_string(i) + " lacks a flame colour";
           // Rows 8 to 15 are the holder and must match frame 0; rows 0 to 7 are the flame,
           // compared pair by pair below.
           if (cells[i].sub(0, 8, 8, 8) != cells[0].sub(0, 8, 8, 8))
             return "frame " + std::to_string(i) + ": holder differs from frame 0";
           for (size_t j = i + 1; j < cells.size(); ++j)
             if (cells[i].sub(0, 0, 8, 8) == cells[j].sub(0, 0, 8, 8))
               return "frames " + std::to_string(i) + " and " + std::to_string(j) + " have the same flame";
         }
         return "";
       }},
      {"trophy", "frame 0 only house greys; frame 5 holds the flame colours; no other frame a torch colour; "
                 "no frame empty",
       [](const Pictures& p) -> std::string {
         auto cells = p.art.at("trophy").cells(10, 10);
         for (size_t i = 0; i < cells.size(); ++i) {
           std::string f = "frame " + std::to_string(i) + ": ";
           Colours used = cells[i].colours();
           // Tested first, since an empty set would pass the greys check.
           if (used.empty()) return f + "empty";
           if (i == 0 && !contains(kHouseGreys, used)) return f + "uses " + listColours(minus(used, kHouseGreys));
           if (i == 5 && !contains(used, kFlames)) return f + "lacks " + listColours(minus(kFlames, used));
           // Taking away what is left after removing the torch colours gives the colours common to
           // both sets.
           Colours torch = minus(used, minus(used, kTorch));
           if (i != 5 && !torch.empty()) return f + "uses " + listColours(torch);
         }
         return "";
       }},
      {"medal", "cell 0 only house greys; cells 1-8 share one alpha mask",
       [](const Pictures& p) -> std::string {
         // Cut from the art, 72 wide, which makes nine cells; the bitmap would add an empty one in
         // front.
         auto cells = p.art.at("medal").cells(8, 8);
         Colours used = cells[0].colours();
         if (used.empty()) return "cell 0 empty";
         if (!contains(kHouseGreys, used)) return "cell 0 uses " + listColours(minus(used, kHouseGreys));
         // Cell 1 is the model for 2 to 8. Only the presence of ink is compared, so the colours
         // may differ.
         for (size_t i = 2; i < cells.size(); ++i)
           if (cells[i].alphaMask() != cells[1].alphaMask()) return "cell " + std::to_string(i) + " mask differs";
         return "";
       }},
      {"tarro, deda", "exactly the four blues and transparency; the bottom row inked",
       [](const Pictures& p) -> std::string {
         for (const char* name : {"tarro", "deda"}) {
           const Image& art = p.art.at(name);
           // Equality works both ways: an extra colour fails, and so does a missing one.
           if (art.colours() != kTitleBlues) return std::string(name) + " uses " + listColours(art.colours());
           if (!art.rowInked(art.height - 1)) return std::string(name) + ": bottom row empty";
         }
         return "";
       }},
      {"tile sheets", "opaque; tile_fg, tile_fg_ex and the ALT sheet share shapes; the AUTO sheet differs from "
                      "the ALT sheet only in tiles 1, 2, 4 and 8",
       [](const Pictures& p) -> std::string {
         const std::pair<const char*, const Image*> sheets[] = {
             {"tile_fg", &p.art.at("tile_fg")}, {"tile_fg_ex", &p.art.at("tile_fg_ex")},
             {"tile_bg", &p.art.at("tile_bg")}, {"tile_bg_ex", &p.art.at("tile_bg_ex")},
             {"autotiles", &p.autoSheet},       {"autotiles_alt", &p.altSheet}};
         for (const auto& [name, img] : sheets)
           if (!img->opaque()) return std::string(name) + " not opaque";
         // Compares how the pixels group by colour, not the colours themselves, so sheets in
         // different palettes can still share shapes.
         auto shapes = p.art.at("tile_fg").partition();
         if (p.art.at("tile_fg_ex").partition() != shapes) return "tile_fg_ex shapes differ from tile_fg";
         if (p.altSheet.partition() != shapes) return "autotiles_alt shapes differ from tile_fg";
         for (int32_t y = 0; y < 8; ++y)
           for (int32_t x = 0; x < 128; ++x) {
             // Tiles are 8 wide: x = 17 lies in tile 2, one of the four that may differ.
             int32_t t = x / 8;
             if (t != 1 && t != 2 && t != 4 && t != 8 && p.autoSheet.at(x, y) != p.altSheet.at(x, y))
               return "autotiles differs from autotiles_alt at " + at(x, y);
           }
         return "";
       }},
      {"grad", "alpha never rises from row 0 to row 46; row 46 transparent",
       [](const Pictures& p) -> std::string {
         const Image& g = p.art.at("grad");
         // Starts at row 1, as each row is compared with the one above; equal alpha is allowed.
         // The frame is one pixel wide, hence x = 0.
         for (int32_t y = 1; y < g.height; ++y)
           if ((g.at(0, y) >> 24) > (g.at(0, y - 1) >> 24)) return "alpha rises at row " + std::to_string(y);
         // Tests the whole value, so leftover colour under zero alpha fails too.
         if (g.at(0, 46) != 0) return "row 46 is " + hex(g.at(0, 46));
         return "";
       }},
      {"glass, glass_borkend", "columns 0 and 5 opaque; the two frames differ",
       [](const Pictures& p) -> std::string {
         for (const char* name : {"glass", "glass_borkend"}) {
           const Image& g = p.art.at(name);
           for (int32_t y = 0; y < g.height; ++y)
             for (int32_t x : {0, 5})
               if ((g.at(x, y) >> 24) != 0xFF) return std::string(name) + " " + at(x, y) + " not opaque";
         }
         // Identical panes would make the broken one impossible to tell apart.
         if (p.art.at("glass") == p.art.at("glass_borkend")) return "the two panes are the same";
         return "";
       }},
      {"bar", "column 2: rows 0 and 7 opaque, row 1 the highlight 0x80FFFFFF, rows 2-6 transparent",
       [](const Pictures& p) -> std::string {
         const Image& b = p.art.at("bar");
         for (int32_t y : {0, 7})
           if ((b.at(2, y) >> 24) != 0xFF) return "row " + std::to_string(y) + " is " + hex(b.at(2, y));
         // Half-transparent white, matched exactly; the atlas alpha rule skips this very pixel.
         if (b.at(2, 1) != 0x80FFFFFF) return "row 1 is " + hex(b.at(2, 1));
         for (int32_t y = 2; y <= 6; ++y)
           if (b.at(2, y) != 0) return "row " + std::to_string(y) + " is " + hex(b.at(2, y));
         return "";
       }},
      {"toast_prestige", "rows 15-28, columns 3-94 all one colour",
       [](const Pictures& p) -> std::string {
         Colours band;
         const Image& t = p.art.at("toast_prestige");
         for (int32_t y = 15; y <= 28; ++y)
           for (int32_t x = 3; x <= 94; ++x) band.insert(t.at(x, y));
         return band.size() == 1 ? "" : "the band holds " + listColours(band);
       }},
  };
  return rules;
}

// Runs every rule; the resources and rules that failed, with what was found.
std::map<std::string, std::string> failures(const std::vector<ImageRule>& rules, const Pictures& p) {
  std::map<std::string, std::string> out;
  for (const ImageRule& r : rules) {
    std::string found = r.check(p);
    // A rule that holds leaves no entry, so an empty map means that the whole list passed.
    if (!found.empty()) out[std::string(r.resource) + " -- " + r.rule] = found;
  }
  return out;
}

class ImageContentTest : public EmbeddedFixture {};

TEST_F(ImageContentTest, EveryImageHasItsSizeAndCleanTransparentPixels) {
  for (const ImageEntry& e : kImages) {
    Image img = Image::of(decode(e.resource));
    EXPECT_EQ(img.width, e.width) << e.resource << " -- size";
    EXPECT_EQ(img.height, e.height) << e.resource << " -- size";
    for (int32_t y = 0; y < img.height; ++y)
      for (int32_t x = 0; x < img.width; ++x) {
        uint32_t v = img.at(x, y);
        // Other rules test whole pixels against 0, which works only if fully transparent pixels
        // carry no hidden colour.
        if ((v >> 24) == 0 && v != 0)
          ADD_FAILURE() << e.resource << " -- alpha-0 pixels are 0x00000000: " << at(x, y) << " is " << hex(v);
      }
  }
}

TEST_F(ImageContentTest, AtlasKeepsEveryPixelInItsFrameAndEveryColourInItsPlace) {
  Pictures p = cutPictures(decode(kAtlas));
  for (const auto& [rule, found] : failures(atlasRules(), p)) ADD_FAILURE() << rule << ": " << found;
}

TEST_F(ImageContentTest, EachFrameMeetsItsOwnRules) {
  Pictures p = cutPictures(decode(kAtlas));
  for (const auto& [rule, found] : failures(frameRules(), p)) ADD_FAILURE() << rule << ": " << found;
}

// A pixel changed in a copy of the atlas must break exactly the rules it touches.
TEST_F(ImageContentTest, ABrokenCopyOfTheAtlasFails) {
  auto frame = [](const char* name) {
    // The name has to be in the table, as the search result is dereferenced without a check; the
    // entry is returned as a copy.
    return *std::find_if(std::begin(kFrames), std::end(kFrames),
                         [&](const FrameEntry& f) { return std::string(f.name) == name; });
  };
  const FrameEntry coin = frame("coin"), player = frame("player"), grad = frame("grad");
  struct Case {
    int32_t x, y;
    // Written over one pixel of a copy, alpha included.
    uint32_t colour;
    // The expected key, in the form that failures builds: resource, " -- ", rule.
    std::string rule;
  } cases[] = {
      {255, 255, 0xFF000000, "atlas -- no non-transparent pixel outside the frame rectangles"},
      {coin.x + 3, coin.y + 3, 0xFF5B8CBA, "atlas -- reserved colours only in the frames recoloured with them"},
      {player.x + 3, player.y + 15, 0x80507699,
       "atlas -- alpha only 0 or 255 outside glass, glass_borkend, grad and the bar's highlight"},
      {grad.x, grad.y + 46, 0x01000000, "grad -- alpha never rises from row 0 to row 46; row 46 transparent"},
  };
  auto atlas = decode(kAtlas);
  // The unchanged atlas has to pass first, so that a failure found below can be put down to the
  // changed pixel.
  ASSERT_TRUE(failures(atlasRules(), cutPictures(atlas)).empty());
  ASSERT_TRUE(failures(frameRules(), cutPictures(atlas)).empty());
  for (const Case& c : cases) {
    // A new copy for each case keeps one change from leaking into the next.
    auto broken = atlas->clone();
    broken->setPixel32(c.x, c.y, c.colour);
    Pictures p = cutPictures(broken);
    auto found = failures(atlasRules(), p);
    auto frames = failures(frameRules(), p);
    // No key is lost in the merge: the atlas rules' keys begin with "atlas" and the frame rules'
    // do not.
    found.insert(frames.begin(), frames.end());
    // Looks only for the named rule, and others may fail with it: the player blue put into the
    // coin also breaks the rule of the four golds.
    EXPECT_TRUE(found.count(c.rule)) << "no failure of \"" << c.rule << "\" for " << hex(c.colour) << " at "
                                     << at(c.x, c.y);
  }
}

}  // namespace
