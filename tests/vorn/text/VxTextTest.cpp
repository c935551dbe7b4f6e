// The text sprite's construction, cache keys, properties and what marks it dirty.

#include "vorn/text/VxText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VxTextFixture.h"
#include "platform/display/BitmapFilter.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/text/VxTextBorderStyle.h"
#include "vorn/text/VxTextFormat.h"

using platform::display::BitmapFilter;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::text::VxText;
using vorn::text::VxTextBorderStyle;
using vorn::text::VxTextFormat;

namespace {

// Uses only the inherited fixture, so cache keys start afresh in each test. Most sprites come from
// text(60, "abc"), which wraps at a fixed width and is rendered on construction; tests that need
// an unrendered one leave the text out.
class VxTextTest : public VxTextFixture {};

TEST_F(VxTextTest, ANewSpriteWithoutArgumentsWaitsForItsFirstDraw) {
  auto t = make<VxText>();
  EXPECT_EQ(t->get_text(), "");
  EXPECT_TRUE(t->get_autoSize());
  EXPECT_FALSE(t->get_wordWrap());
  EXPECT_TRUE(t->get_embedded());
  EXPECT_EQ(t->get_font(), "Vorn Pixel Small");
  EXPECT_EQ(t->get_size(), 8);
  EXPECT_EQ(t->get_borderStyle(), VxTextBorderStyle::NONE);
  EXPECT_EQ(t->get_borderSize(), 1);
  EXPECT_EQ(t->get_borderQuality(), 1);
  EXPECT_EQ(t->shadowOffset->x, 1);
  EXPECT_EQ(t->shadowOffset->y, 1);
  // By default a text neither collides nor moves.
  EXPECT_EQ(t->allowCollisions, vorn::VxObject::NONE);
  EXPECT_FALSE(t->get_moves());
  ASSERT_TRUE(t->get_cachedGraphics());
  EXPECT_EQ(t->get_cachedGraphics()->key, "text");
  // Until something is rendered, the cached graphic is a single clear pixel, which still gives the
  // sprite one frame.
  EXPECT_EQ(pixels(t).get_width(), 1);
  EXPECT_EQ(pixels(t).get_height(), 1);
  EXPECT_EQ(pixels(t).getPixel32(0, 0), 0u);
  EXPECT_EQ(t->frames, 1);
  EXPECT_TRUE(t->dirty);

  // A text given at construction is rendered at once.
  auto shown = text(60, "abc");
  EXPECT_FALSE(shown->dirty);
  EXPECT_TRUE(shown->get_wordWrap());
  EXPECT_FALSE(shown->get_autoSize());
  EXPECT_EQ(pixels(shown).get_width(), 60);
  // One line of 8 pixels plus the field's margin of 2 above and 2 below makes 12; the width is the
  // 60 asked for.
  EXPECT_EQ(pixels(shown).get_height(), 8 + 4);
}

TEST_F(VxTextTest, EachLiveSpriteHasItsOwnKeyAndGivesItBackWhenDestroyed) {
  // The declarators are initialised from left to right, so the keys are handed out in that order:
  // the bare name first, then numbers from 0.
  auto first = text(), second = text(30, "hi"), third = text();
  EXPECT_EQ(first->get_cachedGraphics()->key, "text");
  EXPECT_EQ(second->get_cachedGraphics()->key, "text0");
  EXPECT_EQ(third->get_cachedGraphics()->key, "text1");
  EXPECT_NE(first->get_cachedGraphics(), second->get_cachedGraphics());
  EXPECT_TRUE(first->get_cachedGraphics()->get_destroyOnNoUse());

  // The graphic is dropped from the cache once unused, so destroying its one user frees the key.
  // The next sprite takes the freed "text0", although "text1" is still in use.
  second->destroy();
  EXPECT_FALSE(VxG::bitmap->checkCache("text0"));
  EXPECT_EQ(text()->get_cachedGraphics()->key, "text0");
}

// One row of the dirty table: before puts a fresh sprite into a starting state, a render cleans
// it, and change is then judged by the flag alone.
struct DirtyCase {
  const char* name;
  std::function<void(VxText&)> before;  // then the sprite is rendered clean
  std::function<void(VxText&)> change;
  bool dirty;
};

// The setters fall into groups. Some mark the sprite even when given the value it has, such as
// set_size(8) and set_fieldWidth(60). Others compare first, as set_text and set_color do, the
// colour without its alpha, so 0x80FFFFFF equals white. Border colour, size and quality count only
// while a border style is drawn; without one they leave the sprite clean.
TEST_F(VxTextTest, WhatMarksTheSpriteDirty) {
  const auto nothing = [](VxText&) {};
  // Serves both as a starting state for the border cases and as a change of its own.
  const auto shadow = [](VxText& t) { t.set_borderStyle(VxTextBorderStyle::SHADOW); };
  // The lambdas hold this by reference, so it must outlive the loop below. Each case has its own
  // sprite, so no filter list carries over.
  auto filter = make<BitmapFilter>();
  const DirtyCase cases[] = {
      {"the same text", nothing, [](VxText& t) { t.set_text("abc"); }, false},
      {"another text", nothing, [](VxText& t) { t.set_text("abd"); }, true},
      {"the same size", nothing, [](VxText& t) { t.set_size(8); }, true},
      {"a font", nothing, [](VxText& t) { t.set_font("Vorn Pixel Small"); }, true},
      {"a system font", nothing, [](VxText& t) { t.set_systemFont("Arial"); }, true},
      {"an unknown alignment", nothing, [](VxText& t) { t.set_alignment(std::string("middle")); }, true},
      {"setFormat", nothing, [](VxText& t) { t.setFormat(); }, true},
      {"addFormat", nothing, [](VxText& t) { t.addFormat(make<VxTextFormat>()); }, true},
      {"removeFormat of a stranger", nothing, [](VxText& t) { t.removeFormat(make<VxTextFormat>()); }, true},
      {"clearFormats", nothing, [](VxText& t) { t.clearFormats(); }, true},
      {"addFilter", nothing, [&](VxText& t) { t.addFilter(filter); }, true},
      {"removeFilter of a stranger", nothing, [&](VxText& t) { t.removeFilter(filter); }, false},
      {"removeFilter", [&](VxText& t) { t.addFilter(filter); }, [&](VxText& t) { t.removeFilter(filter); }, true},
      {"clearFilters of none", nothing, [](VxText& t) { t.clearFilters(); }, false},
      {"clearFilters", [&](VxText& t) { t.addFilter(filter); }, [](VxText& t) { t.clearFilters(); }, true},
      {"the same field width", nothing, [](VxText& t) { t.set_fieldWidth(60); }, true},
      {"autoSize", nothing, [](VxText& t) { t.set_autoSize(false); }, true},
      {"bold, never set", nothing, [](VxText& t) { t.set_bold(false); }, true},
      {"bold, as it is", [](VxText& t) { t.set_bold(true); }, [](VxText& t) { t.set_bold(true); }, false},
      {"italic, changed", [](VxText& t) { t.set_italic(true); }, [](VxText& t) { t.set_italic(false); }, true},
      {"the same colour", nothing, [](VxText& t) { t.set_color(0xFFFFFF); }, false},
      {"the same colour, other alpha", nothing, [](VxText& t) { t.set_color(0x80FFFFFF); }, false},
      {"another colour", nothing, [](VxText& t) { t.set_color(0x00FF00); }, true},
      {"the same word wrap", nothing, [](VxText& t) { t.set_wordWrap(true); }, false},
      {"word wrap off", nothing, [](VxText& t) { t.set_wordWrap(false); }, true},
      {"the same border style", nothing, [](VxText& t) { t.set_borderStyle(VxTextBorderStyle::NONE); }, false},
      {"a border style", nothing, shadow, true},
      {"no border style", nothing, [](VxText& t) { t.set_borderStyle(nullptr); }, true},
      {"border colour without a border", nothing, [](VxText& t) { t.set_borderColor(0xFF0000); }, false},
      {"border size without a border", nothing, [](VxText& t) { t.set_borderSize(3); }, false},
      {"border quality without a border", nothing, [](VxText& t) { t.set_borderQuality(0.5); }, false},
      {"border colour", shadow, [](VxText& t) { t.set_borderColor(0xFF0000); }, true},
      {"the same border colour, other alpha", shadow, [](VxText& t) { t.set_borderColor(0xFF000000); }, false},
      {"border size", shadow, [](VxText& t) { t.set_borderSize(3); }, true},
      {"the same border size", shadow, [](VxText& t) { t.set_borderSize(1); }, false},
      {"border quality", shadow, [](VxText& t) { t.set_borderQuality(0.5); }, true},
      {"border quality clamped to what it was", shadow, [](VxText& t) { t.set_borderQuality(7); }, false},
      {"the same alpha", nothing, [](VxText& t) { t.set_alpha(1); }, false},
      {"another alpha", nothing, [](VxText& t) { t.set_alpha(0.5); }, true},
  };
  for (const DirtyCase& c : cases) {
    // The "same value" cases repeat what this sprite starts with: "abc", width 60, size 8, white
    // and word wrap on.
    auto t = text(60, "abc");
    c.before(*t);
    t->calcFrame();
    // Stops the test here, because a sprite that is already dirty would tell nothing about the
    // change.
    ASSERT_FALSE(t->dirty) << c.name;
    c.change(*t);
    EXPECT_EQ(t->dirty, c.dirty) << c.name;
  }
}

TEST_F(VxTextTest, TheColourLivesInTheTextNotInTheTint) {
  auto t = text(60, "  .");
  // The setter returns the colour as stored, with the alpha byte removed.
  EXPECT_EQ(t->set_color(0xFF00FF00u), 0x00FF00u);
  EXPECT_EQ(t->get_color(), 0x00FF00u);
  EXPECT_FALSE(t->isColored);  // the quad is drawn untinted
  EXPECT_EQ(t->get_textField()->getTextFormat().color, 0x00FF00);
  t->calcFrame();
  EXPECT_EQ(pixels(t).getPixel32(10, 7), 0xFF00FF00u);
  // Only the alpha differs from the colour in use, so after masking nothing has changed and the
  // sprite stays clean.
  EXPECT_EQ(t->set_color(0x7700FF00u), 0x00FF00u);
  EXPECT_FALSE(t->dirty);

  // setFormat colours the text and leaves the sprite's colour field alone.
  auto u = text(60, "  .");
  u->setFormat(std::nullopt, 8, 0x00FF00);
  EXPECT_EQ(u->get_color(), 0xFFFFFFu);
  // The text already has this colour from setFormat, so the call leaves the sprite's own field at
  // white.
  u->set_color(0x00FF00);
  EXPECT_EQ(u->get_color(), 0xFFFFFFu);
}

TEST_F(VxTextTest, BorderSettersStoreWhatTheyAreGiven) {
  struct Case {
    double quality, stored;
  } qualities[] = {{2, 1}, {-1, 0}, {0.25, 0.25}, {1, 1}, {0, 0}};
  auto t = text();
  // Quality is held between 0 and 1, so 2 is stored as 1 and -1 as 0. The last row leaves 0
  // behind, which the getter is checked against next.
  for (const Case& c : qualities) EXPECT_EQ(t->set_borderQuality(c.quality), c.stored) << c.quality;
  EXPECT_EQ(t->get_borderQuality(), 0);

  // The alpha byte of the border colour is dropped, while the size keeps its fraction.
  t->setBorderStyle(VxTextBorderStyle::OUTLINE, 0xAA123456, 2.5, 0.75);
  EXPECT_EQ(t->get_borderStyle(), VxTextBorderStyle::OUTLINE);
  EXPECT_EQ(t->get_borderColor(), 0x123456u);
  EXPECT_EQ(t->get_borderSize(), 2.5);
  EXPECT_EQ(t->get_borderQuality(), 0.75);
  t->set_borderStyle(nullptr);  // stored as it is: no passes are drawn
  EXPECT_FALSE(t->get_borderStyle());
  // Clearing the style leaves the other border values as they were.
  EXPECT_EQ(runtime::getField(t, "borderColor").asInt(), 0x123456);
}

// Lists the start of each range in stored order. The list has no typed getter here, so it is read
// by name.
std::vector<int32_t> starts(const Ref<VxText>& t) {
  std::vector<int32_t> out;
  auto list = runtime::getField(t, "_formats").asArray();
  for (const runtime::Dynamic& item : *list) out.push_back(item.as<VxTextFormat>()->start);
  return out;
}

TEST_F(VxTextTest, RangesAreKeptSortedWhenAddedAndDestroyedWhenCleared) {
  auto t = text(60, "abcdefghijkl");
  // Only at5 is made with bounds of its own, 1 to 2, to show which of them addFormat replaces.
  auto at9 = make<VxTextFormat>(), at0 = make<VxTextFormat>(), at5 = make<VxTextFormat>(std::nullopt, std::nullopt,
                                                                                        std::nullopt, std::nullopt, 1, 2);
  t->addFormat(at9, 9, 10);
  t->addFormat(at0, 0);
  // The start given replaces the range's own 1, and the new range is sorted in between 0 and 9.
  t->addFormat(at5, 5);
  EXPECT_EQ(starts(t), (std::vector<int32_t>{0, 5, 9}));
  EXPECT_EQ(at5->end, 2);   // a negative end leaves the range's own
  EXPECT_EQ(at9->end, 10);
  t->removeFormat(at0);
  // Removal does not keep the order: the last range moves into the gap, so 0, 5, 9 without its
  // first becomes 9, 5. The next render walks the list in that order.
  EXPECT_EQ(starts(t), (std::vector<int32_t>{9, 5}));
  EXPECT_TRUE(at0->format);  // removed, not destroyed

  // Clearing destroys the ranges still in the list, so they lose their formats; a caller must not
  // use them afterwards.
  t->clearFormats();
  EXPECT_TRUE(starts(t).empty());
  EXPECT_FALSE(at9->format);
  EXPECT_FALSE(at5->format);
}

TEST_F(VxTextTest, FilterIncrementsReplaceEachOther) {
  auto t = text(60, "abc");
  auto f = make<BitmapFilter>(), g = make<BitmapFilter>(), h = make<BitmapFilter>();
  t->addFilter(f, 4, 4);
  // Increments left out count as 0 and overwrite the 4 and 4 given with the first filter; they are
  // not added up.
  t->addFilter(g);
  EXPECT_EQ(runtime::getField(t, "_widthInc").asInt(), 0);
  EXPECT_EQ(runtime::getField(t, "_heightInc").asInt(), 0);
  t->addFilter(h, 2, 3);
  t->removeFilter(f);
  auto list = runtime::getField(t, "_filters").asArray();
  // Guards the two index reads below; the remaining filters keep the order they were added in.
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].as<BitmapFilter>(), g);
  EXPECT_EQ((*list)[1].as<BitmapFilter>(), h);
  t->clearFilters();
  EXPECT_EQ(runtime::getField(t, "_widthInc").asInt(), 2);  // increments stay
}

TEST_F(VxTextTest, FieldWidthZeroSizesTheFieldToItsText) {
  auto t = text(60, "abc");
  // A width of 0 means no fixed width, so wrapping goes off and automatic sizing comes on.
  t->set_fieldWidth(0);
  EXPECT_FALSE(t->get_wordWrap());
  EXPECT_TRUE(t->get_autoSize());
  // A positive width is taken over, but it does not undo the two flags that width 0 has set.
  t->set_fieldWidth(100);
  EXPECT_EQ(t->get_fieldWidth(), 100);
  EXPECT_FALSE(t->get_wordWrap());
  EXPECT_TRUE(t->get_autoSize());
  t->calcFrame();  // the field fits itself to its text when laid out
  EXPECT_EQ(pixels(t).get_width(), t->get_textField()->get_textWidth() + 4);
}

TEST_F(VxTextTest, FontsAndEmbedding) {
  auto t = text(60, "abc");
  t->set_font("Custom");
  // The missing font keeps "Custom", and the final false turns embedding off, after which that
  // name is also reported as the system font.
  t->setFormat(std::nullopt, 8, 0xFFFFFF, std::nullopt, nullptr, 0, false);
  EXPECT_FALSE(t->get_embedded());
  EXPECT_EQ(t->get_systemFont(), "Custom");
  EXPECT_EQ(t->get_font(), "Custom");

  EXPECT_EQ(t->set_systemFont("Arial"), "Arial");
  EXPECT_EQ(t->get_systemFont(), "Arial");
  EXPECT_EQ(t->get_font(), "Custom");  // only set_font changes the font name
  // Embedding is left out here and defaults to true, so the sprite goes back to an embedded font.
  // The omitted border style leaves it without a border.
  t->setFormat(std::string("Other"), 16, 0xFFFFFF, std::string("right"));
  EXPECT_TRUE(t->get_embedded());
  EXPECT_EQ(t->get_font(), "Other");
  EXPECT_EQ(t->get_size(), 16);
  EXPECT_EQ(t->get_alignment(), "right");
  EXPECT_EQ(t->get_borderStyle(), VxTextBorderStyle::NONE);
  // No name means the engine's default font; the size of 16 set before is kept.
  t->set_font(std::nullopt);
  EXPECT_EQ(t->get_font(), "Vorn Pixel Small");
  EXPECT_EQ(t->dtfCopy().font, "Vorn Pixel Small");
  EXPECT_EQ(t->dtfCopy().size, 16);
  EXPECT_FALSE(t->dtfCopy().leftMargin);
}

TEST_F(VxTextTest, ByNameAndAfterDestroy) {
  auto t = text(60, "abc");
  // The sprite turning dirty shows that a write by name runs the setter and does not just store a
  // value.
  runtime::setProperty(t, "text", runtime::Dynamic("xyz"));
  EXPECT_TRUE(t->dirty);
  EXPECT_EQ(runtime::getField(t, "text").asString(), "xyz");
  runtime::setProperty(t, "borderStyle", runtime::Dynamic(VxTextBorderStyle::SHADOW));
  EXPECT_EQ(t->get_borderStyle(), VxTextBorderStyle::SHADOW);
  // Compared by address: staticClass returns the one ClassInfo that stands for the class.
  EXPECT_EQ(runtime::findClass("vorn.text.VxText")->super(), &vorn::VxSprite::staticClass());

  auto range = make<VxTextFormat>();
  t->addFormat(range);
  // Read before destroy, which lets go of the graphic that holds the key.
  const std::string key = t->get_cachedGraphics()->key;
  t->destroy();
  EXPECT_FALSE(range->format);
  EXPECT_FALSE(t->shadowOffset);
  EXPECT_FALSE(t->get_textField());
  EXPECT_FALSE(VxG::bitmap->checkCache(key));
  // With the text field gone, the getters answer 0 and false, and the setters hand back their
  // argument, so late calls on a destroyed sprite do not fail.
  EXPECT_EQ(t->get_fieldWidth(), 0);
  EXPECT_FALSE(t->get_autoSize());
  EXPECT_EQ(t->set_fieldWidth(40), 40);
  EXPECT_TRUE(t->set_autoSize(true));
  t->calcFrame();  // nothing left to render
}

}  // namespace
