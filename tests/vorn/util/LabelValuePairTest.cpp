/*
 * Checks the recycling of label and value pairs, first through C++ and then by name. A pair comes
 * from weak, is filled, and goes back with put, which empties it and places it in a static pool
 * that the next weak draws from. The pool lengths are absolute, so at most one pair may be waiting
 * there when a test starts.
 */
#include "vorn/util/LabelValuePair.h"

#include "runtime/Reflect.h"
#include "support/EngineTest.h"

using runtime::Dynamic;
using runtime::Ref;
using vorn::util::LabelValuePair;

namespace {

using LabelValuePairTest = EngineTest;

TEST_F(LabelValuePairTest, PutClearsThePairAndSkipsOneAlreadyPooled) {
  Ref<LabelValuePair> pair = LabelValuePair::weak("speed", 2.5);
  EXPECT_EQ(pair->label, "speed");
  EXPECT_EQ(pair->value.asFloat(), 2.5);
  pair->put();
  EXPECT_EQ(pair->label, "");
  EXPECT_TRUE(pair->value.isNull());

  pair->label = "kept";  // a second put must not destroy it again
  pair->put();
  EXPECT_EQ(pair->label, "kept");
  EXPECT_EQ(LabelValuePair::_pool->get_length(), 1);

  // The same object is handed out again, not a new one, which leaves the pool empty.
  EXPECT_EQ(LabelValuePair::weak("next", true), pair);
  EXPECT_EQ(pair->label, "next");
  EXPECT_EQ(LabelValuePair::_pool->get_length(), 0);
}

TEST_F(LabelValuePairTest, ByName) {
  const runtime::ClassInfo& cls = LabelValuePair::staticClass();
  EXPECT_EQ(runtime::findClass("vorn.util.LabelValuePair"), &cls);
  Ref<LabelValuePair> pair = cls.callStatic("weak", {"a", 1}).as<LabelValuePair>();
  ASSERT_TRUE(pair);
  // Filling a pair again through create replaces both the label and the value it got from weak.
  runtime::callMethod(pair, "create", {"b", "text"});
  EXPECT_EQ(runtime::getField(pair, "label").asString(), "b");
  runtime::setField(pair, "value", 3);
  EXPECT_EQ(pair->value.asInt(), 3);
  runtime::callMethod(pair, "put");
  EXPECT_EQ(LabelValuePair::_pool->get_length(), 1);

  // Its fields, as opposed to its methods and statics.
  std::vector<std::string> fields;
  for (const std::string& name : cls.ownMemberNames()) {
    const runtime::MemberInfo* m = cls.find(name);
    // The lookup cannot give null here, as the names come from this same class.
    if (!m->isMethod() && !m->isStatic) fields.push_back(name);
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"label", "value"}));
}

}  // namespace
