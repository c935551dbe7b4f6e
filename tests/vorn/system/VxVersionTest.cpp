/*
 * Checks how a version turns into text, on objects built directly and on one made and changed by
 * name through reflection. The hash is a static of the class, so setting it changes the text of
 * versions printed afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/Reflect.h"
#include "runtime/Ref.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/system/VxVersion.h"

namespace {

using runtime::make;
using vorn::VxG;
using vorn::system::VxVersion;

class VxVersionTest : public EngineTest {};

TEST_F(VxVersionTest, TheEngineVersionPrintsAsTheBrandAndItsNumbers) {
  EXPECT_EQ(VxG::VERSION->toString(), "Vorn 4.0.0");
}

TEST_F(VxVersionTest, PrintedFormWithAndWithoutAHash) {
  struct Case {
    int32_t major, minor, patch;
    const char* sha;
    const char* text;
  };
  for (Case c : {Case{4, 0, 0, "", "Vorn 4.0.0"}, Case{4, 0, 0, "0a1b2c3d4e", "Vorn 4.0.0@0a1b2c3d4e"},
                 Case{-1, 0, 0, "", "Vorn -1.0.0"}, Case{12, 34, 567, "", "Vorn 12.34.567"}}) {
    // This must come before toString(), which takes the hash from the class: the second row then
    // gives "Vorn 4.0.0@0a1b2c3d4e".
    VxVersion::sha = c.sha;
    EXPECT_EQ(make<VxVersion>(c.major, c.minor, c.patch)->toString(), c.text);
  }
}

TEST_F(VxVersionTest, FieldsHashAndTextAreReachableByName) {
  const runtime::ClassInfo* cls = runtime::findClass("vorn.system.VxVersion");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->getStatic("sha").asString(), "");
  cls->setStatic("sha", runtime::Dynamic("ffffffffff"));
  auto version = std::dynamic_pointer_cast<VxVersion>(cls->createInstance());
  ASSERT_TRUE(version);
  // minor is left unset, so the 0 in the middle of "Vorn 2.0.9" is the value an instance starts
  // with.
  runtime::setField(version, "major", runtime::Dynamic(int32_t(2)));
  runtime::setField(version, "patch", runtime::Dynamic(int32_t(9)));
  EXPECT_EQ(runtime::callMethod(version, "toString").asString(), "Vorn 2.0.9@ffffffffff");
  // The bootstrap of statics restores the build's own hash.
  vorn::initStatics();
  EXPECT_EQ(VxVersion::sha, "");
}

}  // namespace
