// The game's members called by name with and without the arguments their C++
// signatures give defaults, and its creatable classes made by a group's
// recycle with constructor arguments: a left-out argument takes the header's
// default, never the null reading (a runner left steered, a state unbounded).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "support/ByName.h"
#include "support/GameTest.h"
#include "vorn/VxBasic.h"
#include "vorn/group/VxTypedGroup.h"

namespace gamecallsbyname {

using bynametest::classNamed;
using runtime::Dynamic;
using runtime::DynArray;
using runtime::Ref;

class GameCallsByNameTest : public GameTest {};

// The named fields of an object, read by name, joined by spaces.
std::string fieldsOf(const Ref<runtime::Object>& object, const std::vector<const char*>& names) {
  std::string out;
  for (const char* name : names) out += (out.empty() ? "" : " ") + runtime::getField(object, name).toString();
  return out;
}

TEST_F(GameCallsByNameTest, ARecycledClassIsMadeWithItsConstructorArgumentsAndTheHeadersDefaults) {
  struct Case {
    const char* cls;
    DynArray args;
    std::vector<const char*> fields;
    std::string expected;
  };
  const Case cases[] = {
      {"objects.Player", {5, 6, false}, {"x", "y", "_playerControlled"}, "5 6 false"},
      {"objects.Player", {5}, {"x", "y", "_playerControlled"}, "5 0 true"},
      {"objects.Player", {}, {"x", "y", "_playerControlled"}, "0 0 true"},
      {"objects.Torch", {3, 4}, {"x", "y", "moves"}, "3 4 false"},
      {"objects.Torch", {3}, {"x", "y"}, "3 0"},
      {"objects.Coin", {}, {"exists", "isJade"}, "false false"},
      {"objects.Glass", {1, 2, true}, {"x", "y", "immovable"}, "1 2 true"},
      {"objects.Medal", {7, 8}, {"x", "y"}, "7 8"},
      {"objects.Trophy", {9}, {"x", "y"}, "9 0"},
      {"objects.SaveIcon", {2, 3}, {"x", "y"}, "2 3"},
      {"objects.BarSprite", {4, 5}, {"x", "y", "width"}, "4 5 158"},
      {"objects.TilesBG", {8, 16, 24, 32}, {"x", "y", "width", "height"}, "8 16 24 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " with " + std::to_string(c.args.size()) + " arguments");
    auto group = runtime::make<vorn::group::VxTypedGroup<vorn::VxBasic>>();
    const Dynamic made =
        runtime::callMethod(group, "recycle", {Dynamic(&classNamed(c.cls)), Dynamic(runtime::newArray(c.args))});
    ASSERT_TRUE(made.asObject());
    EXPECT_EQ(made.asObject()->classInfo().name(), c.cls);
    EXPECT_EQ(fieldsOf(made.asObject(), c.fields), c.expected);
  }
}

TEST_F(GameCallsByNameTest, ConstructorsRefuseMoreArgumentsThanTheyTake) {
  EXPECT_EQ(classNamed("objects.Player").constructorArity().required, 0);
  EXPECT_EQ(classNamed("objects.Player").constructorArity().params, 4);
  EXPECT_THROW(classNamed("objects.Torch").createInstance({1, 2, 3}), runtime::Error);
  EXPECT_THROW(classNamed("objects.Coin").createInstance({1}), runtime::Error);
  // A value of another kind is refused before anything is made.
  EXPECT_THROW(classNamed("objects.Glass").createInstance({1, 2, "broken"}), runtime::Error);
}

}  // namespace gamecallsbyname
