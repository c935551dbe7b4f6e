#include <gtest/gtest.h>

#include <string>

#include "platform/PlatformError.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"

using namespace platform;
using namespace platform::display;

namespace {

Ref<Sprite> named(const std::string& name) {
  auto s = make<Sprite>();
  s->set_name(name);
  return s;
}

std::string order(const Ref<DisplayObjectContainer>& c) {
  std::string out;
  for (int32_t i = 0; i < c->get_numChildren(); ++i) out += c->getChildAt(i)->get_name();
  return out;
}

}  // namespace

TEST(DisplayObjectContainer, InsertMoveAndRemoveKeepTheIndexRules) {
  auto root = named("r");
  auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
  root->addChild(a);
  root->addChild(b);
  root->addChildAt(c, 0);  // shifts a and b up
  root->addChildAt(d, 3);  // at the end is allowed
  EXPECT_EQ(order(root), "cabd");
  EXPECT_EQ(root->getChildIndex(a), 1);
  EXPECT_EQ(a->get_parent(), root);

  root->addChild(c);  // an existing child only moves to the top
  EXPECT_EQ(order(root), "abdc");
  root->addChildAt(c, 1);
  EXPECT_EQ(order(root), "acbd");

  auto other = named("o");
  EXPECT_EQ(other->addChild(b), b);  // taken from its old parent
  EXPECT_EQ(order(root), "acd");
  EXPECT_EQ(b->get_parent(), other);

  auto stranger = named("s");
  EXPECT_EQ(root->getChildIndex(stranger), -1);
  EXPECT_EQ(root->removeChild(stranger), stranger);
  EXPECT_EQ(root->removeChildAt(3), nullptr);
  EXPECT_EQ(root->removeChildAt(-1), nullptr);
  EXPECT_EQ(root->getChildAt(3), nullptr);
  EXPECT_EQ(order(root), "acd");

  EXPECT_EQ(root->removeChildAt(1), c);
  EXPECT_EQ(c->get_parent(), nullptr);
  EXPECT_EQ(order(root), "ad");
}

TEST(DisplayObjectContainer, RemoveChildrenTakesAnInclusiveClippedRange) {
  struct Case {
    int32_t begin, end;
    const char* left;
  } cases[] = {{0, 0x7FFFFFFF, ""}, {1, 2, "ad"}, {2, 99, "ab"}, {-5, 0, "bcd"}, {3, 1, "abcd"}};
  for (const auto& k : cases) {
    auto root = named("r");
    for (const char* n : {"a", "b", "c", "d"}) root->addChild(named(n));
    root->removeChildren(k.begin, k.end);
    EXPECT_EQ(order(root), k.left) << k.begin << ".." << k.end;
  }
}

TEST(DisplayObjectContainer, ContainsCoversItselfAndEveryDescendant) {
  auto root = named("r"), mid = named("m"), leaf = named("l");
  root->addChild(mid);
  mid->addChild(leaf);
  EXPECT_TRUE(root->contains(root));
  EXPECT_TRUE(root->contains(leaf));
  EXPECT_FALSE(mid->contains(root));
  EXPECT_FALSE(root->contains(nullptr));
}

TEST(DisplayObjectContainer, RefusesCyclesAndIndicesOutOfRangeAndChangesNothing) {
  auto root = named("r"), mid = named("m"), leaf = named("l");
  root->addChild(mid);
  mid->addChild(leaf);
  auto expectError = [](auto call, const char* text) {
    try {
      call();
      ADD_FAILURE() << "no error, expected " << text;
    } catch (const PlatformError& e) {
      EXPECT_STREQ(e.what(), text);
    }
  };
  expectError([&] { root->addChild(root); }, "addChild: an object cannot contain itself");
  expectError([&] { leaf->addChild(root); }, "addChild: an object cannot contain itself");
  expectError([&] { leaf->addChildAt(mid, 0); }, "addChild: an object cannot contain itself");
  expectError([&] { root->addChildAt(named("x"), 2); }, "addChildAt: index out of range");
  expectError([&] { root->addChildAt(named("x"), -1); }, "addChildAt: index out of range");
  // A failed move leaves the child where it was.
  expectError([&] { root->addChildAt(leaf, 5); }, "addChildAt: index out of range");
  EXPECT_EQ(order(root), "m");
  EXPECT_EQ(leaf->get_parent(), mid);
}

TEST(DisplayObjectContainer, ParentIsHeldWeaklySoADroppedTreeIsFreed) {
  std::weak_ptr<Sprite> gone;
  auto child = make<Shape>();
  {
    auto root = make<Sprite>();
    root->addChild(child);
    gone = root;
  }
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(child->get_parent(), nullptr);
}

namespace {

// Records "+name" for addedToStage and "-name" for removedFromStage, with
// whether the object could see the stage while its listener ran.
struct StageLog {
  std::string text;
  void watch(const Ref<DisplayObject>& o) {
    std::weak_ptr<DisplayObject> weak = o;
    o->addEventListener(events::Event::ADDED_TO_STAGE, [this, weak](const Ref<events::Event>& e) {
      auto self = weak.lock();
      text += "+" + self->get_name() + (self->get_stage() ? "" : "?");
      EXPECT_EQ(e->target, self);
    });
    o->addEventListener(events::Event::REMOVED_FROM_STAGE, [this, weak](const Ref<events::Event>&) {
      auto self = weak.lock();
      text += "-" + self->get_name() + (self->get_stage() ? "" : "?");
    });
  }
  std::string take() { return std::exchange(text, ""); }
};

}  // namespace

TEST(DisplayObjectContainer, SubtreesJoiningAndLeavingTheStageHearItInPreOrder) {
  auto stage = make<Stage>(10, 10, 30.0, 0u);
  auto root = named("r"), a = named("a"), a1 = named("1"), b = named("b"), c = named("c");
  StageLog log;
  for (const Ref<DisplayObject>& o : std::initializer_list<Ref<DisplayObject>>{root, a, a1, b, c}) log.watch(o);
  root->addChild(a);
  a->addChild(a1);
  root->addChild(b);
  EXPECT_EQ(log.take(), "");  // nothing is on the stage yet
  EXPECT_EQ(a1->get_stage(), nullptr);

  stage->addChild(root);
  EXPECT_EQ(log.take(), "+r+a+1+b");
  EXPECT_EQ(a1->get_stage(), stage);
  a->addChild(c);
  EXPECT_EQ(log.take(), "+c");
  a->addChild(a1);  // a move within the same parent
  EXPECT_EQ(log.take(), "");
  stage->addChild(b);  // leaves the stage with its old parent, joins again
  EXPECT_EQ(log.take(), "-b+b");

  stage->removeChild(root);           // listeners still see the stage
  EXPECT_EQ(log.take(), "-r-a-c-1");  // a1 was moved above c
  EXPECT_EQ(c->get_stage(), nullptr);
  root->removeChild(a);  // off the stage: no events
  EXPECT_EQ(log.take(), "");
}

TEST(DisplayObjectContainer, AListenerChangingTheTreeDuringTheDispatchIsSafe) {
  auto stage = make<Stage>(10, 10, 30.0, 0u);
  auto root = named("r"), a = named("a"), b = named("b"), late = named("l");
  root->addChild(a);
  root->addChild(b);
  StageLog log;
  log.watch(b);
  log.watch(late);
  // While the subtree hears the event, a adds a sibling and removes b.
  a->addEventListener(events::Event::ADDED_TO_STAGE, [&](const Ref<events::Event>&) {
    root->addChild(late);
    root->removeChild(b);
  });
  stage->addChild(root);
  // late hears it once, from addChild itself; b left before it heard of the
  // stage, so it hears of neither.
  EXPECT_EQ(log.take(), "+l");
  EXPECT_EQ(order(root), "al");
  EXPECT_EQ(b->get_stage(), nullptr);
}
