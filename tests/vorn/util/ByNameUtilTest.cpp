// Members of the utilities, loaders, tile buffers, tweens, bars, text and
// bitmap fonts read, written and called by name, as the console and value
// tweens reach them: a sample of each family.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../VxSpriteFixture.h"
#include "platform/display/BitmapData.h"
#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "vorn/VxG.h"
#include "vorn/system/VxAssets.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/text/VxText.h"
#include "vorn/text/VxTextFormat.h"
#include "vorn/text/pxText/PxBitmapFont.h"
#include "vorn/tile/VxTilemapBuffer.h"
#include "vorn/tweens/VxTween.h"
#include "vorn/ui/VxBar.h"
#include "vorn/util/VxSave.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "vorn/util/loaders/TextureRegion.h"

namespace {

using platform::display::BitmapData;
using runtime::callMethod;
using runtime::DynArray;
using runtime::Dynamic;
using runtime::getField;
using runtime::make;
using runtime::newArray;
using runtime::Record;
using runtime::Ref;
using vorn::VxG;
using bynametest::classNamed;

// Builds a new record from name and value pairs, or an empty one when called without arguments.
// The tests hand these to methods that change the record in place, so each call gives one that
// nothing else shares.
Ref<Record> record(std::initializer_list<std::pair<const char*, Dynamic>> fields = {}) {
  auto r = make<Record>();
  for (const auto& [name, value] : fields) r->set(name, value);
  return r;
}

class ByNameUtilTest : public VxSpriteFixture {
 protected:
  // The override hides the fixture's own set-up, so it has to call it, and does so before the
  // assets are initialised.
  void SetUp() override {
    VxSpriteFixture::SetUp();
    vorn::system::VxAssets::init();
  }
};

TEST_F(ByNameUtilTest, InstanceMembersAreReadAndCalledByName) {
  auto buffer = make<vorn::tile::VxTilemapBuffer>(16, 16, 100, 100);
  auto tween = make<vorn::tweens::VxTween>();
  auto bar = make<vorn::ui::VxBar>(0, 0, vorn::ui::VxBarFillDirection::TOP_TO_BOTTOM, 30, 6);
  auto graphic = VxG::bitmap->create(4, 4, 0xFF00FF00u);
  // Each row holds a function and not a finished result, because the rows share the objects above
  // and some build on an earlier one: the width of 40 is 5 columns of 8 pixels, left by the row
  // before it. Rows must keep their order.
  struct Case {
    const char* what;
    std::function<Dynamic()> act;
    Dynamic expected;
  };
  const Case cases[] = {
      // The camera is 160 wide: 5 columns of 8 pixels are the whole map.
      {"buffer.updateColumns(8, 5), then columns",
       [&] {
         callMethod(buffer, "updateColumns", {Dynamic(8), Dynamic(5)});
         return getField(buffer, "columns");
       },
       Dynamic(5)},
      {"buffer.width after it", [&] { return getField(buffer, "width"); }, Dynamic(40.0)},
      // A method read by name is a function bound to its object: 120 / 8 rows, plus one.
      {"buffer.updateRows as a bound function",
       [&] {
         // The screen decides here, 120 / 8 + 1 = 16 being fewer than the 100 rows offered,
         // whereas the map decided for the columns. The call goes through the function value
         // alone, without naming the buffer again.
         getField(buffer, "updateRows").asFunction()->call({Dynamic(8), Dynamic(100)});
         return getField(buffer, "rows");
       },
       Dynamic(16)},
      {"tween._destroyed after destroy",
       [&] {
         // The test's own reference keeps the tween in memory, so its flag can still be read after
         // destroy.
         callMethod(tween, "destroy");
         return getField(tween, "_destroyed");
       },
       Dynamic(true)},
      {"bar.barWidth", [&] { return getField(bar, "barWidth"); }, Dynamic(30)},
      {"bar.fillHorizontal of a vertical bar", [&] { return getField(bar, "fillHorizontal"); }, Dynamic(false)},
      {"bar.max", [&] { return getField(bar, "max"); }, Dynamic(100.0)},
      {"fill direction toString",
       [&] { return callMethod(vorn::ui::VxBarFillDirection::TOP_TO_BOTTOM, "toString"); },
       Dynamic("VxBarFillDirection.TOP_TO_BOTTOM")},
      // A name the entry does not hold gives the whole bitmap's region.
      {"graphic.getRegionForFrame's graphic",
       [&] {
         auto region = callMethod(graphic, "getRegionForFrame", {Dynamic("none")})
                           .as<vorn::util::loaders::TextureRegion>();
         // A null region becomes a null value, so the row fails in the comparison instead of
         // crashing on the dereference.
         return region ? Dynamic(region->data) : Dynamic();
       },
       Dynamic(graphic)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.act(), c.expected) << c.what;
}

TEST_F(ByNameUtilTest, PropertiesAreWrittenThroughTheirSetters) {
  // An unset choice leaves it to the camera.
  camera->pixelPerfectRender = false;
  auto buffer = make<vorn::tile::VxTilemapBuffer>(16, 16, 10, 10);
  // Null is a third state beside true and false, and it must survive the trip through the by-name
  // getter instead of turning into false.
  EXPECT_TRUE(getField(buffer, "pixelPerfectRender").isNull());
  runtime::setProperty(buffer, "pixelPerfectRender", Dynamic(true));
  // The camera says false, so true can only come from the buffer's own choice, which outranks it.
  EXPECT_EQ(callMethod(buffer, "isPixelPerfectRender"), Dynamic(true));
  // Writing null takes the choice back, and the camera's false shows through again.
  runtime::setProperty(buffer, "pixelPerfectRender", Dynamic());
  EXPECT_EQ(callMethod(buffer, "isPixelPerfectRender"), Dynamic(false));
  // A string is not converted to a flag; the write is refused with an error.
  EXPECT_THROW(runtime::setProperty(buffer, "pixelPerfectRender", Dynamic("yes")), runtime::Error);

  // A completion written by name is the one the slot calls.
  auto save = make<vorn::util::VxSave>();
  std::vector<Dynamic> calls;
  // The listener takes its arguments as one array and notes the first. It captures the vector by
  // reference, so the vector has to outlive each call made through the slot.
  auto listener = [&calls](const DynArray& args) {
    calls.push_back(args.at(0));
    return Dynamic();
  };
  runtime::setProperty(save, "_onComplete",
                       Dynamic(make<runtime::Function>(runtime::Callback<Dynamic(const DynArray&)>(listener))));
  EXPECT_FALSE(getField(save, "_onComplete").isNull());
  // The status reaches the listener as a success flag: ERROR is handed on as false, once, and
  // onDone itself also answers false.
  EXPECT_EQ(callMethod(save, "onDone", {Dynamic(vorn::util::VxSave::ERROR)}), Dynamic(false));
  EXPECT_EQ(calls, std::vector<Dynamic>{Dynamic(false)});
}

TEST_F(ByNameUtilTest, StaticsAreReadAndCalledThroughTheClass) {
  const auto& sort = classNamed("vorn.util.VxSort");
  EXPECT_EQ(sort.getStatic("ASCENDING"), Dynamic(-1));
  EXPECT_EQ(sort.getStatic("DESCENDING"), Dynamic(1));

  // The array operations under their own names work on any array, in place.
  const auto& arrays = classNamed("vorn.util.VxArrayUtil");
  auto list = newArray({Dynamic(1), Dynamic(2), Dynamic(3)});
  // The last element takes the place of the removed one, so the order is not kept: removing index
  // 0 of 1, 2, 3 gives 3, 2. The call returns the array it was given.
  EXPECT_EQ(arrays.callStatic("swapAndPop", {Dynamic(list), Dynamic(0)}), Dynamic(list));
  EXPECT_EQ(*list, (DynArray{Dynamic(3), Dynamic(2)}));
  arrays.callStatic("setLength", {Dynamic(list), Dynamic(1)});
  EXPECT_EQ(*list, DynArray{Dynamic(3)});

  // Destroyed from the last to the first, nulls passed over; the array lives on, empty.
  const auto& destroyUtil = classNamed("vorn.util.VxDestroyUtil");
  // These two references keep the formats alive once the array lets go of them. Their emptied
  // format member then shows that they were destroyed and not merely dropped.
  auto first = make<vorn::text::VxTextFormat>(0xFF0000u);
  auto second = make<vorn::text::VxTextFormat>(0x00FF00u);
  auto formats = newArray({Dynamic(first), Dynamic(), Dynamic(second)});
  // The result is null while the array object itself remains and is emptied in place, so other
  // holders of it see it empty.
  EXPECT_TRUE(destroyUtil.callStatic("destroyArray", {Dynamic(formats)}).isNull());
  EXPECT_TRUE(formats->empty());
  EXPECT_FALSE(first->format);
  EXPECT_FALSE(second->format);
  // Null is accepted and gives null back, but an object that cannot be destroyed, such as a plain
  // record, is an error.
  EXPECT_TRUE(destroyUtil.callStatic("destroy", {Dynamic()}).isNull());
  EXPECT_THROW(destroyUtil.callStatic("destroy", {Dynamic(record())}), runtime::Error);

  // One use moves from one entry to the other.
  auto from = VxG::bitmap->create(2, 2, 0xFFFF0000u);
  auto to = VxG::bitmap->create(3, 3, 0xFF0000FFu);
  // Set before the count is touched, as the entry's use count falls from 1 to 0 in the hand-over
  // and the entry is still read afterwards.
  from->set_destroyOnNoUse(false);
  from->set_useCount(1);
  classNamed("vorn.util.loaders.CachedGraphics").callStatic("handOverUse", {Dynamic(from), Dynamic(to)});
  EXPECT_EQ(from->get_useCount(), 0);
  EXPECT_EQ(to->get_useCount(), 1);
}

TEST_F(ByNameUtilTest, TextFormatsAreRecordsByName) {
  auto t = make<vorn::text::VxText>(0, 0, 0, "abcd", 8);
  const Ref<Record> copy = callMethod(t, "dtfCopy").asRecord();
  ASSERT_TRUE(copy);
  // The size was passed as the integer 8 and comes back in the record as a floating point number.
  EXPECT_EQ(copy->get("size"), Dynamic(8.0));
  EXPECT_TRUE(copy->get("leftMargin").isNull()) << "margins are left unset";

  // applyFormats changes the record given: the border colour, then the range's.
  runtime::setProperty(t, "borderColor", Dynamic(0x00FF00));
  // An empty record, so the colour found in it afterwards can only have been written by the call.
  // The flag passed with it asks for the border colour in place of the text colour.
  const Ref<Record> border = record();
  callMethod(t, "applyFormats", {Dynamic(border), Dynamic(true)});
  EXPECT_EQ(border->get("color"), Dynamic(0x00FF00));
  // The format carries two colours, text 0xFF0000 and border 0x0000FF, and covers characters 0 to
  // 2. With the border flag set, the second must end up in the record, replacing the text's own
  // border colour 0x00FF00 because ranges are applied last.
  t->addFormat(make<vorn::text::VxTextFormat>(0xFF0000u, true, std::nullopt, 0x0000FFu, 0, 2));
  const Ref<Record> ranged = record({{"underline", Dynamic(true)}});
  callMethod(t, "applyFormats", {Dynamic(ranged), Dynamic(true)});
  EXPECT_EQ(ranged->get("color"), Dynamic(0x0000FF));
  EXPECT_EQ(ranged->get("bold"), Dynamic(true));
  EXPECT_EQ(ranged->get("underline"), Dynamic(true)) << "fields the call does not set stay";
  // There is no record to change, so null is an error and not a call without effect.
  EXPECT_THROW(callMethod(t, "applyFormats", {Dynamic()}), runtime::Error);

  // The record names just one field, and the change has to reach the text field over all four
  // characters of "abcd".
  callMethod(t, "updateFormat", {Dynamic(record({{"underline", Dynamic(true)}}))});
  EXPECT_EQ(t->get_textField()->getTextFormat(0, 4).underline, true);
}

TEST_F(ByNameUtilTest, BitmapFontMembersByName) {
  // Two glyphs on a row: 2 x 2 at (1, 0) and 1 x 2 at (4, 0).
  auto image = make<BitmapData>(6, 3, true, 0xFF000000u);
  image->fillRect({1, 0, 2, 2}, 0xFFFFFFFFu);
  image->fillRect({4, 0, 1, 2}, 0xFFFFFFFFu);
  auto font = make<vorn::text::pxText::PxBitmapFont>();
  // The array starts with one entry, so the glyph rectangles land at indexes 1 and 2, and index 2
  // is the second glyph.
  auto rects = newArray({Dynamic("kept")});
  EXPECT_EQ(callMethod(font, "preparePixelizerBitmapData", {Dynamic(image), Dynamic(rects)}), Dynamic(image));
  ASSERT_EQ(rects->size(), 3u) << "appended to what the array held";
  const Ref<Record> second = (*rects)[2].asRecord();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->get("x"), Dynamic(4.0));
  EXPECT_EQ(second->get("width"), Dynamic(1.0));

  // A fresh copy of the same picture, since the first one has already been through the
  // preparation.
  auto loaded = make<BitmapData>(6, 3, true, 0xFF000000u);
  loaded->fillRect({1, 0, 2, 2}, 0xFFFFFFFFu);
  loaded->fillRect({4, 0, 1, 2}, 0xFFFFFFFFu);
  // The letters are matched to the glyphs in the order they are found: a to the first and b to the
  // second. The glyph record is keyed by character code written as text, hence 97 and 98 below.
  font->loadPixelizer(loaded, "ab");
  EXPECT_EQ(getField(font, "_tileRects").asArray()->size(), 2u);
  const Ref<Record> glyphs = getField(font, "_glyphs").asRecord();
  ASSERT_TRUE(glyphs);
  EXPECT_TRUE(glyphs->has("97") && glyphs->has("98"));
  EXPECT_EQ(getField(font, "_point").asRecord()->get("x"), Dynamic(0.0));
  EXPECT_TRUE(getField(font, "_symbols").isNull()) << "not an AngelCode font";

  Dynamic sheet(font->get_cachedGraphics()->get_tilesheet());
  // A plain record stands in for the rectangle that the method takes, with its four fields given
  // by name.
  Dynamic rect(record({{"x", Dynamic(1.0)}, {"y", Dynamic(0.0)}, {"width", Dynamic(2.0)}, {"height", Dynamic(2.0)}}));
  // Code 99 is the letter c, so the two loaded letters become three. The 4 is the vertical offset;
  // added to the rectangle's height of 2 it puts the glyph's bottom at 6, which raises the font
  // height.
  callMethod(font, "setGlyph", {sheet, Dynamic(99), rect, Dynamic(0), Dynamic(4), Dynamic(3)});
  EXPECT_EQ(getField(font, "numLetters"), Dynamic(3));
  EXPECT_TRUE(getField(font, "_glyphs").asRecord()->has("99"));
  EXPECT_EQ(callMethod(font, "getFontHeight"), Dynamic(6)) << "the new glyph's bottom, 4 + 2";
  // A glyph cannot be added without a tile sheet, so a null one is an error.
  EXPECT_THROW(callMethod(font, "setGlyph", {Dynamic(), Dynamic(100), rect}), runtime::Error);

  const auto& fonts = classNamed("vorn.text.pxText.PxBitmapFont");
  // Stored fonts are kept in a static record under the given name, which is why the font can be
  // found there through the class, without an instance.
  fonts.callStatic("store", {Dynamic("kept"), Dynamic(font)});
  EXPECT_EQ(fonts.getStatic("_storedFonts").asRecord()->get("kept"), Dynamic(font));
  EXPECT_EQ(fonts.getStatic("ZERO_POINT").asRecord()->get("y"), Dynamic(0.0));
}

}  // namespace
