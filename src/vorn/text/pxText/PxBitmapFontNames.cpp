/*
 * Registers the bitmap font class with the run-time reflection system, so that its fields, static
 * values and methods can be reached by name. Members that are not plain dynamic values go through
 * small adapters: maps are copied into records, and the two prepare methods fill a local C++
 * vector that is then appended to the caller's dynamic array. The class description is a
 * function-local static, constructed on the first call of staticClass and shared by later calls.
 */
#include "vorn/text/pxText/PxBitmapFont.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/TileSheetData.h"
#include "vorn/util/GeomRecord.h"
#include "vorn/util/loaders/CachedGraphics.h"

namespace vorn::text::pxText {

using platform::display::BitmapData;
using platform::geom::Rectangle;
using runtime::Dynamic;
using runtime::Ref;
using util::loaders::CachedGraphics;

const runtime::ClassInfo& PxBitmapFont::staticClass() {
  using runtime::required;
  static const runtime::ClassInfo info("vorn.text.pxText.PxBitmapFont", &Object::staticClass(), [](runtime::ClassInfo& c) {
    runtime::ClassBuilder<PxBitmapFont>(c)
        .accessors("numLetters", &PxBitmapFont::get_numLetters)
        .accessors("pixels", &PxBitmapFont::get_pixels)
        .accessors("cachedGraphics", &PxBitmapFont::get_cachedGraphics)
        .var("_glyphString", &PxBitmapFont::_glyphString)
        .var("_maxHeight", &PxBitmapFont::_maxHeight)
        .accessors("_num_letters", &PxBitmapFont::get_numLetters)
        // A map reads as a record keyed by its keys' text, and platform values
        // as records of their numbers.
        .accessors("_glyphs",
                   [](PxBitmapFont& f) {
                     // A disposed font has no glyph map, so the name reads as null here instead of
                     // the loop below dereferencing it.
                     if (!f._glyphs) return Dynamic();
                     auto record = runtime::make<runtime::Record>();
                     // The record is a new one on each read, so adding or removing keys in it does
                     // not change the font. Its glyph objects are the font's own. Code 65 appears
                     // under the key "65", and the order of the unordered map is unspecified.
                     for (const auto& [code, glyph] : *f._glyphs) record->set(std::to_string(code), Dynamic(glyph));
                     return Dynamic(record);
                   })
        .accessors("_point", &PxBitmapFont::_point)
        .accessors("_tileRects", &PxBitmapFont::_tileRects)
        .accessors("_symbols", &PxBitmapFont::_symbols)
        .staticProp("ZERO_POINT", [] { return util::geomrecord::toRecord(ZERO_POINT); })
        .staticProp("_storedFonts",
                    [] {
                      auto record = runtime::make<runtime::Record>();
                      // Fonts are shared by reference, but the record is a snapshot: setting a key
                      // in it stores no font.
                      for (const auto& [key, font] : _storedFonts) record->set(key, Dynamic(font));
                      return Dynamic(record);
                    })
        .method(VORN_METHOD(PxBitmapFont, updateGlyphData), required(0))
        // The array given is appended to, whatever it held, as the caller's
        // list is in C++.
        .method("preparePixelizerBitmapData",
                [](PxBitmapFont& f, const runtime::CallArgs& a) {
                  runtime::DynArray& out = a.requireArray(1);
                  // Rectangles are collected apart from the dynamic array, so an error thrown
                  // while the image is being prepared leaves that array as it was.
                  Rects rects;
                  Dynamic image(f.preparePixelizerBitmapData(a.require<BitmapData>(0), rects));
                  // Each rectangle is appended as a record of its numbers, in the order the font
                  // found them, because that order pairs rectangles with letters.
                  for (const Rectangle& r : rects) out.push_back(util::geomrecord::toRecord(r));
                  return image;
                })
        .method("prepareAngelCodeBitmapData",
                [](PxBitmapFont& f, const runtime::CallArgs& a) {
                  runtime::DynArray& out = a.requireArray(2);
                  Symbols symbols;
                  Dynamic image(f.prepareAngelCodeBitmapData(a.obj<BitmapData>(0),
                                                             a.obj<platform::utils::XmlDocument>(1), symbols));
                  // The symbols are appended by reference, in document order, after the
                  // preparation has succeeded.
                  for (const auto& symbol : symbols) out.push_back(Dynamic(symbol));
                  return image;
                })
        .method(VORN_METHOD(PxBitmapFont, setGlyph), required(0))
        .method(VORN_METHOD(PxBitmapFont, loadPixelizer))
        .method(VORN_METHOD(PxBitmapFont, loadAngelCode))
        .method(VORN_METHOD(PxBitmapFont, reset))
        .method(VORN_METHOD(PxBitmapFont, dispose))
        .method(VORN_METHOD(PxBitmapFont, render))
        .method(VORN_METHOD(PxBitmapFont, getTextWidth))
        .method(VORN_METHOD(PxBitmapFont, getFontHeight))
        .method(VORN_METHOD(PxBitmapFont, get_pixels))
        .method(VORN_METHOD(PxBitmapFont, get_numLetters))
        .method(VORN_METHOD(PxBitmapFont, setCachedGraphics))
        .method(VORN_METHOD(PxBitmapFont, store))
        .method(VORN_METHOD(PxBitmapFont, fetch))
        .method(VORN_METHOD(PxBitmapFont, clearStorage))
        .creatable();
  });
  return info;
}

}  // namespace vorn::text::pxText
