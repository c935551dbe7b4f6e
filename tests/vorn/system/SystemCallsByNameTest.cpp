// The system classes' members called by name with and without the arguments
// their C++ signatures give defaults, their constructors by name, and a list
// element written by name.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "support/EngineTest.h"
#include "vorn/VxBasic.h"
#include "vorn/group/VxTypedGroup.h"
#include "vorn/system/VxSound.h"
#include "vorn/system/VxSplash.h"
#include "vorn/system/debug/TrackerProfile.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/util/GeomRecord.h"

namespace systemcallsbyname {

using bynametest::callStatic;
using bynametest::classNamed;
using bynametest::errorOf;
using runtime::callMethod;
using runtime::Dynamic;
using runtime::getField;
using runtime::make;
using runtime::newArray;
using runtime::Ref;
using vorn::system::VxSound;

class SystemCallsByNameTest : public EngineTest {};

// The sound after a call by name, as "x y proximityPan".
std::string soundAfter(const char* name, runtime::DynArray args) {
  // A fresh sound for each call, so the position and pan read back come from this call or from
  // construction, not from an earlier row.
  Ref<VxSound> sound = make<VxSound>();
  callMethod(sound, name, std::move(args));
  // The casts to int keep std::to_string from printing decimals: 1 reads as "1", not "1.000000".
  return std::to_string(static_cast<int>(sound->x)) + " " + std::to_string(static_cast<int>(sound->y)) + " " +
         (sound->_proximityPan ? "pan" : "still");
}

Dynamic rect(double x, double y, double w, double h) {
  return vorn::util::geomrecord::toRecord(platform::geom::Rectangle{x, y, w, h});
}

TEST_F(SystemCallsByNameTest, ArgumentsLeftOutTakeTheHeadersDefaults) {
  struct Case {
    const char* call;
    // Held back in a function so that the call runs inside the loop, beside its own expectation.
    // Results of different types are wrapped as Dynamic and compared by their text.
    std::function<Dynamic()> act;
    std::string expected;
  };
  const char* sheet = "vorn.system.layer.TileSheetExt";
  const Case cases[] = {
      // VxSound: pan = true, x = y = 0.
      {"proximity(1, 2, null, 5)",
       [] {
         // Four arguments are given and pan, the fifth, is left out. The setPosition rows end in
         // "still", so "pan" here comes from the default being true.
         return Dynamic(soundAfter("proximity", {1, 2, nullptr, 5}));
       },
       "1 2 pan"},
      {"proximity(1, 2, null, 5, false)",
       [] {
         // An explicit false must win over the default; without this row a member that ignored its
         // fifth argument would pass too.
         return Dynamic(soundAfter("proximity", {1, 2, nullptr, 5, false}));
       },
       "1 2 still"},
      {"setPosition()", [] { return Dynamic(soundAfter("setPosition", {})); }, "0 0 still"},
      {"setPosition(3)", [] { return Dynamic(soundAfter("setPosition", {3})); }, "3 0 still"},
      {"set_volume(0.25)",
       [] {
         Ref<VxSound> sound = make<VxSound>();
         callMethod(sound, "set_volume", {0.25});
         return callMethod(sound, "get_volume", {});
       },
       "0.25"},
      // TileSheetExt: the point defaults to none.
      {"getKey(rect)", [sheet] { return callStatic(sheet, "getKey", {rect(0, 0, 16, 16)}); }, "0_0_16_16_"},
      {"getKey(rect, point)",
       [sheet] {
         // The point's 8 and 8 follow the rectangle's four numbers. With no point, as in the row
         // above, the key stops at the underscore after the last 16.
         return callStatic(sheet, "getKey",
                           {rect(0, 0, 16, 16), vorn::util::geomrecord::toRecord(platform::geom::Point{8, 8})});
       },
       "0_0_16_16_8_8"},
      // Region's accessor operations agree with its properties.
      {"region.get_numTiles()",
       [] {
         // Tiles of 16 by 16 in an area of 64 by 32 give 64 / 16 = 4 columns and 32 / 16 = 2 rows,
         // so 4 * 2 = 8 tiles.
         auto region = classNamed("vorn.system.layer.Region").createInstance({0, 0, 16, 16, 0, 0, 64, 32});
         return callMethod(region, "get_numTiles", {});
       },
       "8"},
      {"region.numCols, get_numRows()",
       [] {
         auto region = classNamed("vorn.system.layer.Region").createInstance({0, 0, 16, 16, 0, 0, 64, 32});
         return Dynamic(getField(region, "numCols").toString() + " " +
                        callMethod(region, "get_numRows", {}).toString());
       },
       "4 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.act().toString(), c.expected) << c.call;
}

TEST_F(SystemCallsByNameTest, ConstructorsTakeTheirArgumentsWithTheHeadersDefaults) {
  struct Case {
    const char* cls;
    runtime::DynArray args;
    const char* field;
    std::string expected;
  };
  const Case cases[] = {
      {"vorn.system.VxVersion", {}, "major", "0"},
      {"vorn.system.VxVersion", {1, 2}, "minor", "2"},
      {"vorn.system.VxVersion", {1, 2}, "patch", "0"},
      {"vorn.system.layer.Region", {3}, "startX", "3"},
      {"vorn.system.layer.Region", {3}, "tileWidth", "0"},
      {"vorn.system.debug.LogStyle", {"> "}, "prefix", "> "},
      {"vorn.system.debug.LogStyle", {"> "}, "color", "FFFFFF"},
      {"vorn.system.debug.LogStyle", {"> "}, "size", "12"},
      {"vorn.system.debug.LogStyle", {"> ", "ff0000", 20}, "size", "20"},
      {"vorn.system.VxSplash", {}, "maxSize", "0"},
      {"vorn.system.VxSplash", {5}, "maxSize", "5"},
  };
  // Each row builds its own instance and reads one field back as text, so rows for the same class
  // don't affect each other.
  for (const Case& c : cases)
    EXPECT_EQ(getField(classNamed(c.cls).createInstance(c.args), c.field).toString(), c.expected)
        << c.cls << " " << c.field << " of " << c.args.size() << " arguments";

  // The image classes take a size, which the image's own replaces.
  const runtime::ClassInfo& logo = classNamed("vorn.system.GraphicLogo");
  // Two of the four parameters have no default, so the arity reported by name must tell required
  // ones from optional ones.
  EXPECT_EQ(logo.constructorArity().required, 2);
  EXPECT_EQ(logo.constructorArity().params, 4);
  // One argument too many is an error; it is not silently dropped.
  EXPECT_THROW(classNamed("vorn.system.VxVersion").createInstance({1, 2, 3, 4}), runtime::Error);
}

TEST_F(SystemCallsByNameTest, AGroupRecyclesAClassWithItsConstructorArguments) {
  auto group = make<vorn::group::VxTypedGroup<vorn::VxBasic>>();
  // The class travels as a pointer to its ClassInfo, the constructor arguments as one array in
  // second place. The group is new and empty, so it has no member to reuse: the splash must be
  // constructed, with 7 as its maxSize.
  Ref<vorn::system::VxSplash> made =
      callMethod(group, "recycle", {Dynamic(&vorn::system::VxSplash::staticClass()), newArray({7})})
          .as<vorn::system::VxSplash>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(getField(made, "maxSize"), Dynamic(7));
  EXPECT_NE(callMethod(group, "recycle", {Dynamic(&VxSound::staticClass())}).as<VxSound>(), nullptr);
}

TEST_F(SystemCallsByNameTest, AnObjectTheCallUsesMustBeGiven) {
  auto frames = make<vorn::system::layer::frames::VxSpriteFrames>("walk");
  // Null is passed explicitly here, while the next call leaves its argument out; both must end in
  // the same error text.
  EXPECT_EQ(errorOf([&] { callMethod(frames, "addFrame", {nullptr}); }), "Null Object Reference");
  EXPECT_EQ(errorOf([] { callStatic("vorn.system.VxAssets", "drawLogo", {}); }), "Null Object Reference");
}

TEST_F(SystemCallsByNameTest, AnElementWrittenIntoAListReadByNameReachesTheMemberOrIsRefused) {
  auto profile = make<vorn::system::debug::TrackerProfile>(&VxSound::staticClass(), std::vector<std::string>{"x", "y"},
                                                           std::vector<const runtime::ClassInfo*>{});
  runtime::setElement(getField(profile, "variables"), 1, "volume");
  // Read from the C++ member, not by name again: a write that had landed in a copy of the list
  // would leave "x", "y" here.
  EXPECT_EQ(profile->variables, (std::vector<std::string>{"x", "volume"}));

  // The splash's painters are read only: the write is refused, not lost.
  auto splash = make<vorn::system::VxSplash>();
  // Reading the list by name is allowed; the error comes only when an element is written.
  Dynamic painters = getField(splash, "_functions");
  EXPECT_NE(errorOf([&] { runtime::setElement(painters, 0, nullptr); }).find("VxSplash._functions cannot be written"),
            std::string::npos);
}

}  // namespace systemcallsbyname
