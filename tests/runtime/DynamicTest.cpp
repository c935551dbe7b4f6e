/*
 * Pins down how Dynamic reports its kind, converts, compares and prints, and how Record orders its
 * fields. Conversions without a usable source, such as null or text to a number, give a fallback
 * value instead of throwing. Scalars compare by value, arrays by identity. Printing has to end
 * even for values that contain themselves or nest very deeply.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Dynamic.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Record;

TEST(Dynamic, KindsConversionsAndText) {
  struct Case {
    Dynamic value;
    Dynamic::Kind kind;
    const char* text;
  } cases[] = {
      {Dynamic(), Dynamic::Kind::Null, "null"},
      {Dynamic(true), Dynamic::Kind::Bool, "true"},
      {Dynamic(-3), Dynamic::Kind::Int, "-3"},
      {Dynamic(1.5), Dynamic::Kind::Float, "1.5"},
      {Dynamic(5.0), Dynamic::Kind::Float, "5"},
      {Dynamic("hi"), Dynamic::Kind::String, "hi"},
      {Dynamic(runtime::newArray({1, 2.5, nullptr})), Dynamic::Kind::Array, "[1,2.5,null]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.kind(), c.kind) << c.text;
    EXPECT_EQ(c.value.toString(), c.text);
  }
  EXPECT_EQ(Dynamic(2.9).asInt(), 2);
  // A plain C++ cast of NaN to int is undefined, so the conversion has to settle on one fixed
  // result.
  EXPECT_EQ(Dynamic(std::nan("")).asInt(), INT32_MIN);
  EXPECT_EQ(Dynamic(7).asFloat(), 7.0);
  EXPECT_EQ(Dynamic().asFloat(), 0.0);
  EXPECT_EQ(Dynamic("x").asInt(), 0);
}

TEST(Dynamic, EqualityByValueForScalarsAndIdentityForReferences) {
  EXPECT_TRUE(Dynamic(2) == Dynamic(2.0));
  EXPECT_FALSE(Dynamic(std::nan("")) == Dynamic(std::nan("")));
  EXPECT_TRUE(Dynamic("a") == Dynamic(std::string("a")));
  // Int and Float compare as numbers, but Bool stays apart, so 0 does not equal false.
  EXPECT_FALSE(Dynamic(0) == Dynamic(false));
  EXPECT_TRUE(Dynamic() == Dynamic(nullptr));
  auto a = runtime::newArray({1});
  auto b = runtime::newArray({1});
  EXPECT_TRUE(Dynamic(a) == Dynamic(a));
  EXPECT_FALSE(Dynamic(a) == Dynamic(b));
  auto r = make<Record>();
  EXPECT_EQ(Dynamic(r).kind(), Dynamic::Kind::Record);
  EXPECT_EQ(Dynamic(r).asRecord(), r);
  // Asking for a reference type the value does not hold yields null, not an error.
  EXPECT_EQ(Dynamic(r).asBytes(), nullptr);
}

TEST(Record, KeepsInsertionOrderAndReadsAbsentAsNull) {
  auto r = make<Record>();
  r->set("b", 1);
  r->set("a", "two");
  r->set("c", 3.5);
  r->set("b", 10);  // replaced in place
  EXPECT_TRUE(r->get("missing").isNull());
  ASSERT_EQ(r->size(), 3u);
  EXPECT_EQ(r->fields()[0].first, "b");
  EXPECT_EQ(r->fields()[0].second.asInt(), 10);
  EXPECT_TRUE(r->remove("b"));
  EXPECT_FALSE(r->remove("b"));
  // Setting a removed key appends it anew, so b moves from first place to last.
  r->set("b", 4);
  EXPECT_EQ(r->toString(), "{ a : two, c : 3.5, b : 4 }");
  EXPECT_EQ(r->get("c").asFloat(), 3.5);
}

// Printing a value that holds itself overflowed the stack.
TEST(Dynamic, PrintingMarksCyclesAndBoundsTheDepth) {
  auto loop = runtime::newArray({1});
  loop->push_back(Dynamic(loop));
  EXPECT_EQ(Dynamic(loop).toString(), "[1,<cycle>]");

  auto r = make<Record>();
  auto inner = runtime::newArray({Dynamic(r)});
  r->set("self", r);
  // r is now reachable from itself directly through self and indirectly through inner; both paths
  // must print the marker.
  r->set("list", inner);
  EXPECT_EQ(r->toString(), "{ self : <cycle>, list : [<cycle>] }");
  // The same array twice side by side is no cycle.
  auto leaf = runtime::newArray({1});
  EXPECT_EQ(Dynamic(runtime::newArray({Dynamic(leaf), Dynamic(leaf)})).toString(), "[[1],[1]]");

  Dynamic deep = 0;
  // Of the 1000 nested arrays, 32 are printed with their brackets and one <...> stands for
  // everything deeper.
  for (int i = 0; i < 1000; ++i) deep = Dynamic(runtime::newArray({deep}));
  EXPECT_EQ(deep.toString(), std::string(32, '[') + "<...>" + std::string(32, ']'));

  loop->clear();  // break the cycles so that the values are freed
  r->clear();
}
