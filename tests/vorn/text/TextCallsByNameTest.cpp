// The text sprite by name: its accessor operations agree with its
// properties, its calls take the header's defaults, its text formats are
// records written back where the call changes them, and it is made (and
// recycled) with its constructor's arguments.

#include <functional>
#include <string>

#include "VxTextFixture.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/text/VxTextBorderStyle.h"
#include "vorn/text/VxTextFormat.h"

namespace {

using bynametest::madeByName;
using runtime::callMethod;
using runtime::Dynamic;
using runtime::getField;
using runtime::make;
using runtime::Ref;
using vorn::text::VxText;
using vorn::text::VxTextBorderStyle;

// Calls VxText through the runtime's by-name functions and checks the outcome, mostly with the
// typed getters. Nothing but the inherited fixture is shared, so each test builds the sprites it
// needs.
class TextCallsByNameTest : public VxTextFixture {};

std::string shown(const Dynamic& v) { return v.toString(); }

TEST_F(TextCallsByNameTest, AccessorOperationsAndPropertiesAgree) {
  struct Case {
    const char* property;
    Dynamic value;
  };
  const Case cases[] = {
      {"size", 16}, {"font", "Arial"}, {"bold", true}, {"italic", true}, {"wordWrap", false},
      {"alignment", "center"}, {"fieldWidth", 40}, {"autoSize", true}, {"text", "abc"},
      {"borderColor", 0x102030}, {"borderSize", 3}, {"borderQuality", 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    // Two sprites start out alike; one gets the value from its set_ operation, the other from
    // setProperty, and both must read back the same.
    auto byOperation = text(60, "x");
    callMethod(byOperation, std::string("set_") + c.property, {c.value});
    auto byProperty = text(60, "x");
    runtime::setProperty(byProperty, c.property, c.value);
    // Comparing printed values keeps the number type out of it: a whole number passed in may come
    // back held as another type.
    EXPECT_EQ(shown(getField(byOperation, c.property)), shown(c.value));
    EXPECT_EQ(shown(getField(byProperty, c.property)), shown(c.value));
    // The border fields have setter operations only.
    if (std::string(c.property).rfind("border", 0) != 0) {
      // A rfind bounded to position 0 can match only at the start of the name, so the three border
      // cases skip this call while fieldWidth takes it.
      EXPECT_EQ(shown(callMethod(byProperty, std::string("get_") + c.property)), shown(c.value));
    }
  }
  auto t = text();
  // Kept out of the table because a style is a shared object, compared here by reference and not
  // by its printed form.
  callMethod(t, "set_borderStyle", {Dynamic(VxTextBorderStyle::OUTLINE)});
  EXPECT_EQ(t->get_borderStyle(), VxTextBorderStyle::OUTLINE);
  EXPECT_EQ(callMethod(t, "get_embedded").asBool(), true);
  EXPECT_TRUE(callMethod(t, "get_textField").asObject());
}

TEST_F(TextCallsByNameTest, ArgumentsLeftOutTakeTheHeadersDefaults) {
  auto t = text(60, "x");
  // The null leaves the font unset and 16 is the size; everything after that is left out.
  callMethod(t, "setFormat", {nullptr, 16});
  EXPECT_EQ(t->get_size(), 16);
  EXPECT_EQ(t->get_color(), 0xFFFFFFu);  // the header's colour
  callMethod(t, "setBorderStyle", {Dynamic(VxTextBorderStyle::SHADOW), 0x00FF00});
  EXPECT_EQ(t->get_borderSize(), 1);
  EXPECT_EQ(t->get_borderQuality(), 1);
  EXPECT_EQ(t->get_borderColor(), 0x00FF00u);

  auto range = make<vorn::text::VxTextFormat>();
  callMethod(t, "addFormat", {Dynamic(range)});
  EXPECT_EQ(getField(t, "_formats").asArray()->size(), 1u);
  // The range itself has no default, so an empty argument list throws.
  EXPECT_THROW(callMethod(t, "addFormat", {}), runtime::Error);
  // The ranges are read only by name: an element written into the copy is refused.
  EXPECT_THROW(runtime::setElement(getField(t, "_formats"), 0, Dynamic()), runtime::Error);
}

TEST_F(TextCallsByNameTest, TextFormatsAreRecords) {
  auto t = text(60, "x", 12);
  const auto copy = callMethod(t, "dtfCopy").asRecord();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->get("size").asFloat(), 12);
  // The format the call adjusts is written back into the record given.
  t->set_borderColor(0x00FF00);
  // The record holds only a size, so a colour found in it after the call must have been written
  // back.
  auto adjusted = make<runtime::Record>();
  adjusted->set("size", 20);
  // With true the border colour is applied: the text is still white, so 0x00FF00 can only come
  // from set_borderColor.
  callMethod(t, "applyFormats", {Dynamic(adjusted), true});
  EXPECT_EQ(adjusted->get("color").asInt(), 0x00FF00);
  EXPECT_EQ(adjusted->get("size").asFloat(), 20);
  callMethod(t, "updateFormat", {Dynamic(adjusted)});
  // The sprite was made at size 12, so 20 on the first character shows that the record reached the
  // text field.
  EXPECT_EQ(t->get_textField()->getTextFormat(0, 1).size, 20);
  EXPECT_THROW(callMethod(t, "updateFormat", {Dynamic()}), runtime::Error);
  EXPECT_THROW(callMethod(t, "updateFormat", {3}), runtime::Error);
}

TEST_F(TextCallsByNameTest, MadeAndRecycledWithTheConstructorsArguments) {
  const Ref<VxText> made = madeByName<VxText>("vorn.text.VxText", {4, 6, 50, "hi"});
  ASSERT_TRUE(made);
  EXPECT_EQ(made->get_x(), 4);
  EXPECT_EQ(made->get_text(), "hi");
  EXPECT_EQ(made->get_size(), 8);  // the header's size

  auto group = make<vorn::group::VxTypedGroup<vorn::VxBasic>>();
  // The group is empty, so there is no member to reuse and the sprite is built from the class and
  // the argument array, here x and y.
  const auto recycled =
      callMethod(group, "recycle", {Dynamic(&VxText::staticClass()), Dynamic(runtime::newArray({4, 6}))}).as<VxText>();
  ASSERT_TRUE(recycled);
  EXPECT_EQ(recycled->get_x(), 4);
  EXPECT_EQ(recycled->get_y(), 6);

  // The arguments run colour, bold, italic (null, so unset), border colour, start and end.
  const auto range = madeByName<vorn::text::VxTextFormat>("vorn.text.VxTextFormat", {0xFF0000, true, nullptr, 0, 2, 5});
  ASSERT_TRUE(range);
  EXPECT_EQ(range->start, 2);
  EXPECT_EQ(range->end, 5);
  EXPECT_TRUE(*range->format->bold);
}

}  // namespace
