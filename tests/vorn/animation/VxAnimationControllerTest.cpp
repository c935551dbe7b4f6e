/*
 * Checks how an animation controller chooses the frame its sprite shows: by index, by frame name,
 * by named animations that advance with time, and by a pre-rotated angle. Most tests cut a sprite
 * from a strip of equal cells, drive its controller directly, and move time on by setting the
 * shared VxG::elapsed and updating the sprite, which passes the update to the controller. Results
 * are read from the controller's index, the sprite's current frame and, where a test installs it,
 * a log of callback calls. A second fixture builds sprites with named frames, which the name-based
 * adders need.
 */
#include "vorn/animation/VxAnimationController.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRandom.h"
#include "vorn/system/frontEnds/BitmapFrontEnd.h"
#include "vorn/system/layer/frames/VxFrame.h"
#include "vorn/system/layer/frames/VxSpriteFrames.h"
#include "vorn/util/loaders/CachedGraphics.h"
#include "vorn/util/loaders/TextureAtlasFrame.h"
#include "vorn/util/loaders/TexturePackerData.h"

using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxSprite;
using vorn::animation::VxAnimation;
using vorn::animation::VxAnimationController;
using vorn::math::VxPoint;
using vorn::system::layer::frames::VxFrame;
using vorn::util::loaders::TextureAtlasFrame;
using vorn::util::loaders::TexturePackerData;

namespace {

using Frames = std::vector<int32_t>;
using Call = std::tuple<std::optional<std::string>, int32_t, int32_t>;

// Sprites cut from a strip of 16 by 16 cells; the callback's calls are logged.
class VxAnimationControllerTest : public EngineTest {
 protected:
  // Cell i of the strip becomes frame i, so the numbers in the tests' frame lists are strip
  // positions. All cells have one colour, which is why the tests compare frame objects and not
  // pixels. The caller has to keep the sprite, as its controller holds it only weakly.
  Ref<VxSprite> sprite(int32_t cells) {
    auto s = make<VxSprite>();
    s->loadGraphic(runtime::Dynamic(make<BitmapData>(16 * cells, 16, true, 0xFF336699)), false, 16, 16, true);
    return s;
  }
  // Replaces the controller's callback with one that appends to the fixture's log. The log grows
  // until a test clears it, so expected lists include the calls made by play itself.
  void listen(const Ref<VxAnimationController>& c) {
    c->callback = [this](const std::optional<std::string>& name, int32_t position, int32_t index) {
      calls.emplace_back(name, position, index);
    };
  }
  static Ref<VxFrame> frameOf(const Ref<VxSprite>& s, std::size_t i) { return (*s->framesData->frames)[i]; }
  // The elapsed time is a global that update reads, so it has to be set first; it keeps its value
  // after the step.
  static void step(const Ref<VxSprite>& s, double seconds) {
    VxG::elapsed = seconds;
    s->update();
  }
  // Returns a shared array, so that a test can tell by pointer whether the controller kept the
  // caller's array or made a copy.
  static Ref<Frames> list(Frames frames) { return std::make_shared<Frames>(std::move(frames)); }

  std::vector<Call> calls;
};

TEST_F(VxAnimationControllerTest, FrameIndexWrapsShowsTheFrameAndReportsChangesOnly) {
  auto s = sprite(4);
  auto c = make<VxAnimationController>(s);  // a fresh one: index -1
  listen(c);
  // Going from -1 to 0 counts as a change and is logged; the second 0 is not. With no animation
  // current, the call carries no name and gives the index as the position too.
  EXPECT_EQ(c->set_frameIndex(0), 0);
  EXPECT_EQ(s->get_frame(), frameOf(s, 0));
  EXPECT_EQ(c->set_frameIndex(0), 0);
  EXPECT_EQ(calls, (std::vector<Call>{{std::nullopt, 0, 0}}));

  // Wrapped by the four frames: 6 % 4 = 2.
  EXPECT_EQ(c->set_frameIndex(6), 2);
  EXPECT_EQ(s->get_frame(), frameOf(s, 2));
  // A negative index stays negative and shows the first frame.
  EXPECT_EQ(c->set_frameIndex(-1), -1);
  EXPECT_EQ(s->get_frame(), frameOf(s, 0));
  // One call for each change so far: to 0, to 2 and to -1.
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(c->get_frameName(), frameOf(s, 0)->name);

  // Without frame data, or with no frames at all, the index stays.
  auto bare = make<VxSprite>();
  EXPECT_EQ(bare->animation->set_frameIndex(3), -1);
  EXPECT_EQ(bare->animation->get_frameName(), std::nullopt);
  auto empty = make<VxSprite>();
  // An 8 by 8 bitmap has no room for a 32 by 32 cell, so frame data exists but holds no frames.
  // Wrapping an index by that count would divide by zero, so both setters must leave the index
  // alone.
  empty->loadGraphic(runtime::Dynamic(make<BitmapData>(8, 8, true, 0)), false, 32, 32, true);
  ASSERT_TRUE(empty->framesData);
  ASSERT_EQ(empty->frames, 0);
  const int32_t before = empty->animation->get_frameIndex();
  EXPECT_EQ(empty->animation->set_frameIndex(2), before);
  empty->animation->randomFrame();
  EXPECT_EQ(empty->animation->get_frameIndex(), before);
}

TEST_F(VxAnimationControllerTest, AddDropsUnknownFramesFromACopyAndAppendFilters) {
  auto s = sprite(4);
  auto c = s->animation;
  auto given = list({0, 1, 7, 2});
  // Frame 7 is outside 0 to 3 and is dropped. The filtering is done on a copy: the animation gets
  // three entries while the caller's array keeps its four.
  c->add("walk", given);
  ASSERT_TRUE(c->getByName("walk"));
  EXPECT_EQ(*c->getByName("walk")->_frames, (Frames{0, 1, 2}));
  EXPECT_NE(c->getByName("walk")->_frames, given);
  EXPECT_EQ(given->size(), 4u);

  auto shared = list({0, 1});
  // Every frame exists here, so no copy is made and the animation holds the given array itself.
  // Adding under a name in use replaces the earlier animation, and the rate left out is 30, a
  // delay of 1/30.
  c->add("walk", shared);
  EXPECT_EQ(c->getByName("walk")->_frames, shared);
  EXPECT_DOUBLE_EQ(c->getByName("walk")->delay, 1.0 / 30);
  EXPECT_TRUE(c->getByName("walk")->looped);

  c->add("x", {3}, 5, false);
  c->add("x", list({5, 6}));  // nothing left: the earlier x stays
  ASSERT_TRUE(c->getByName("x"));
  EXPECT_EQ(c->getByName("x")->get_frameRate(), 5);

  // Appending to an unknown name does not create an animation.
  c->append("none", {1});
  EXPECT_FALSE(c->getByName("none"));
  c->append("walk", {3, 9});
  EXPECT_EQ(*shared, (Frames{0, 1, 3}));  // the caller's array grows with it
}

TEST_F(VxAnimationControllerTest, AnimationsStepTheSpriteAndReportNamePositionAndIndex) {
  auto s = sprite(8);
  auto c = s->animation;
  listen(c);
  c->add("walk", {3, 4, 5}, 10);
  c->play("walk");
  EXPECT_EQ(s->get_frame(), frameOf(s, 3));
  // The timer has to pass the 0.1 delay, not just reach it. 0.15 advances once and leaves 0.05;
  // the next 0.1 makes 0.15 again, so each step moves one position, through frames 3, 4 and 5.
  step(s, 0.15);
  step(s, 0.1);
  EXPECT_EQ(c->get_frameIndex(), 5);
  EXPECT_EQ(s->get_frame(), frameOf(s, 5));
  EXPECT_EQ(calls, (std::vector<Call>{{"walk", 0, 3}, {"walk", 1, 4}, {"walk", 2, 5}}));
  // The list loops by default: after its last position comes the first, frame 3.
  step(s, 0.1);
  EXPECT_EQ(c->get_frameIndex(), 3);

  calls.clear();
  // The seed makes the draw repeatable. Setting an index that is already current reports nothing,
  // so the single call expected below relies on a draw other than the current 3.
  vorn::math::VxRandom::set_globalSeed(7);
  c->randomFrame();
  EXPECT_FALSE(c->get_curAnim());
  ASSERT_EQ(calls.size(), 1u);
  const int32_t i = c->get_frameIndex();
  // The random frame ended the animation, so there is no name and the index stands for the
  // position.
  EXPECT_EQ(calls[0], (Call{std::nullopt, i, i}));
  EXPECT_GE(i, 0);
  EXPECT_LT(i, 8);
}

TEST_F(VxAnimationControllerTest, PlayRulesKeepRestartSwitchAndStop) {
  auto s = sprite(8);
  auto c = s->animation;
  c->add("walk", {0, 1, 2}, 10);
  c->add("run", {5, 6}, 10);
  // With no current animation the controller counts as finished but not as paused.
  EXPECT_TRUE(c->get_finished());
  EXPECT_FALSE(c->get_paused());

  c->play("walk");
  // Leaves walk at position 1 with 0.05 on its timer, so that carrying on and restarting can be
  // told apart below.
  step(s, 0.15);
  const auto walk = c->get_curAnim();
  c->play("walk");  // same name again: keeps running
  EXPECT_EQ(walk->get_curFrame(), 1);
  EXPECT_NEAR(walk->_frameTimer, 0.05, 1e-12);
  c->play("walk", true);
  EXPECT_EQ(walk->get_curFrame(), 0);
  EXPECT_EQ(walk->_frameTimer, 0);

  // An unknown name leaves the current animation in place.
  c->play("missing");
  EXPECT_EQ(c->get_curAnim(), walk);
  EXPECT_EQ(c->get_name(), "walk");

  // Switching stops the old animation, setting both of its flags, and shows the first frame of the
  // new one at once.
  c->play("run");
  EXPECT_TRUE(walk->finished);
  EXPECT_TRUE(walk->paused);
  EXPECT_EQ(c->get_frameIndex(), 5);
  c->pause();
  EXPECT_TRUE(c->get_paused());
  step(s, 1);
  EXPECT_EQ(c->get_frameIndex(), 5);
  c->resume();
  step(s, 0.15);
  EXPECT_EQ(c->get_frameIndex(), 6);

  // Playing no name drops the current animation but leaves the sprite on the frame it shows; later
  // steps have nothing to advance.
  c->play(std::nullopt);
  EXPECT_FALSE(c->get_curAnim());
  EXPECT_EQ(c->get_name(), std::nullopt);
  EXPECT_EQ(s->get_frame(), frameOf(s, 6));
  step(s, 1);
  EXPECT_EQ(c->get_frameIndex(), 6);

  // Setting the name plays the animation stored under it, the same object as before.
  c->set_name("walk");
  EXPECT_EQ(c->get_curAnim(), walk);
}

TEST_F(VxAnimationControllerTest, OnlyTheCurrentAnimationMovesTheSprite) {
  auto s = sprite(8);
  auto c = s->animation;
  c->add("walk", {0, 1, 2}, 10);
  c->add("run", {5, 6, 7}, 10);
  c->play("walk");
  // Stored in run, which is not current, so the sprite stays on walk's frame. Run keeps position 2
  // and goes on from there once it becomes current.
  c->getByName("run")->set_curFrame(2);
  EXPECT_EQ(c->get_frameIndex(), 0);

  // set_curAnim plays the new one before it is current: the sprite waits for its next frame step.
  c->set_curAnim(c->getByName("run"));
  EXPECT_TRUE(c->getByName("walk")->finished);
  EXPECT_EQ(c->get_curAnim(), c->getByName("run"));
  EXPECT_EQ(c->get_frameIndex(), 0);
  step(s, 0.15);
  EXPECT_EQ(c->get_frameIndex(), 5);  // run continued from position 2 and wrapped
}

TEST_F(VxAnimationControllerTest, FinishingShowsTheLastFrameNumber) {
  auto s = sprite(8);
  auto c = s->animation;
  c->add("walk", {4, 5, 6}, 10);
  c->set_finished(true);  // no current animation: nothing
  EXPECT_EQ(c->get_frameIndex(), 0);
  c->play("walk");
  c->set_finished(false);
  EXPECT_FALSE(c->get_finished());
  // Jumps from position 0 to the end of the list: the index becomes 6, the last entry, not the
  // position 2.
  c->set_finished(true);
  EXPECT_TRUE(c->get_finished());
  EXPECT_EQ(c->get_frameIndex(), 6);
  EXPECT_EQ(s->get_frame(), frameOf(s, 6));
}

TEST_F(VxAnimationControllerTest, FrameNameShowsThatFrameAndStopsTheAnimation) {
  auto s = sprite(4);
  auto c = s->animation;
  c->add("walk", {0, 1}, 10);
  c->play("walk");
  const std::string name = frameOf(s, 3)->name;
  // A frame chosen by name would be overwritten at the next advance if walk stayed current, so
  // walk is paused and dropped.
  c->set_frameName(name);
  EXPECT_EQ(c->get_frameIndex(), 3);
  EXPECT_FALSE(c->get_curAnim());
  EXPECT_EQ(c->get_frameName(), name);
  EXPECT_TRUE(c->getByName("walk")->paused);

  c->play("walk");
  // A name that no frame has changes nothing, and walk stays current.
  c->set_frameName("no such frame");
  EXPECT_EQ(c->get_curAnim(), c->getByName("walk"));
  EXPECT_EQ(c->getFrameIndex(frameOf(s, 2)), 2);
  EXPECT_EQ(c->getFrameIndex(nullptr), -1);
}

TEST_F(VxAnimationControllerTest, PrerotatedFrameFollowsTheAngleWhileNothingElsePlays) {
  auto s = sprite(8);
  s->bakedRotationAngle = 45;
  auto c = s->animation;
  c->add("walk", {0, 1}, 10);
  // The step must be on the sprite before this call, which derives the number of copies from it:
  // 360 / 45 = 8, one for each cell.
  c->createPrerotated();
  EXPECT_FALSE(c->getByName("walk"));  // the animations go first
  ASSERT_TRUE(c->_prerotated);
  EXPECT_EQ(c->_prerotated->rotations, 8);
  s->set_angle(100);
  // A step of no time is enough for the controller to take up the angle: 100 / 45 is about 2.2,
  // and the nearest copy is 2.
  step(s, 0);
  EXPECT_EQ(c->get_frameIndex(), 2);
  // -45 wraps to 315, and 315 / 45 = 7.
  s->set_angle(-45);
  step(s, 0);
  EXPECT_EQ(c->get_frameIndex(), 7);

  c->add("spin", {3}, 10);
  c->play("spin");
  // As a pre-rotated angle this would be copy 2, but spin is current, so its frame 3 stays.
  s->set_angle(90);
  step(s, 0);
  EXPECT_EQ(c->get_frameIndex(), 3);
}

TEST_F(VxAnimationControllerTest, CopyFromTakesAnimationsCurrentAndIndex) {
  auto from = sprite(8);
  from->animation->add("walk", {1, 2, 3}, 12, false);
  from->animation->add("far", {6, 7});
  from->animation->play("walk");
  // Moves the source off walk's first frame, 1, so that a copied index can be told from one that
  // merely came from playing walk again.
  from->animation->set_frameIndex(2);

  auto to = sprite(4);
  to->animation->add("old", {0});
  // The target has four frames. Its own animations are dropped first, then the source's are added
  // with the usual filter: walk fits whole and shares its array, while far, with 6 and 7, loses
  // all its frames and is not added.
  to->animation->copyFrom(from->animation);
  EXPECT_FALSE(to->animation->getByName("old"));
  ASSERT_TRUE(to->animation->getByName("walk"));
  EXPECT_EQ(to->animation->getByName("walk")->_frames, from->animation->getByName("walk")->_frames);
  EXPECT_EQ(to->animation->getByName("walk")->get_frameRate(), 12);
  EXPECT_FALSE(to->animation->getByName("walk")->looped);
  EXPECT_FALSE(to->animation->getByName("far"));  // no frame below 4 left
  EXPECT_EQ(to->animation->get_name(), "walk");
  EXPECT_EQ(to->animation->get_frameIndex(), 2);

  // Copying from itself keeps what it has.
  to->animation->copyFrom(to->animation);
  EXPECT_TRUE(to->animation->getByName("walk"));

  // A pre-rotated source leaves only the pre-rotation.
  from->bakedRotationAngle = 90;
  from->animation->createPrerotated();
  // Added after createPrerotated, which clears the animations, so that the source does have one
  // that the copy must leave out.
  from->animation->add("walk", {1, 2});
  to->bakedRotationAngle = 90;
  to->animation->copyFrom(from->animation);
  EXPECT_TRUE(to->animation->_prerotated);
  EXPECT_TRUE(to->animation->_animations.empty());
}

TEST_F(VxAnimationControllerTest, DestroyReleasesAnimationsCallbackAndSprite) {
  auto s = sprite(4);
  auto c = s->animation;
  listen(c);
  c->add("walk", {0, 1}, 10);
  c->play("walk");
  // Held here so that its state can be looked at after the controller has let go of it.
  const auto walk = c->getByName("walk");
  c->destroy();
  EXPECT_TRUE(c->_animations.empty());
  EXPECT_FALSE(c->get_curAnim());
  EXPECT_FALSE(c->callback);
  // The test still holds the sprite, so an empty result means the reference was reset, not that
  // the sprite is gone.
  EXPECT_FALSE(c->_sprite.lock());
  EXPECT_FALSE(walk->_frames);
}

TEST_F(VxAnimationControllerTest, CallbackClearingTheFrameRateEndsTheStep) {
  auto s = sprite(4);
  auto c = s->animation;
  c->add("walk", {0, 1, 2, 3}, 10);
  c->play("walk");
  // Installed after play, so that the start frame does not trigger it. The first advance sets the
  // rate to 0 and with it the delay; a catch-up loop that went on subtracting a delay of 0 would
  // never end.
  c->callback = [&](const std::optional<std::string>&, int32_t, int32_t) { c->getByName("walk")->set_frameRate(0); };
  step(s, 0.35);  // would need three frames; the first one clears the rate
  EXPECT_EQ(c->get_frameIndex(), 1);
}

TEST_F(VxAnimationControllerTest, MembersAreReachableByName) {
  auto s = sprite(8);
  Ref<VxAnimationController> c = s->animation;
  // Frame 9 is beyond the eight frames and is dropped, leaving 4 and 5.
  auto frames = runtime::newArray({runtime::Dynamic(4), runtime::Dynamic(5), runtime::Dynamic(9)});
  runtime::callMethod(c, "add", {runtime::Dynamic("walk"), runtime::Dynamic(frames), runtime::Dynamic(10)});
  std::vector<std::string> seen;
  runtime::setField(c, "callback", runtime::Dynamic(make<runtime::Function>([&](const runtime::DynArray& a) {
                      seen.push_back(a[0].asString() + " " + a[1].toString() + " " + a[2].toString());
                      return runtime::Dynamic();
                    })));
  runtime::callMethod(c, "play", {runtime::Dynamic("walk")});
  EXPECT_EQ(runtime::getField(c, "name").asString(), "walk");
  EXPECT_EQ(runtime::getField(c, "frameIndex").asInt(), 4);
  EXPECT_EQ(runtime::getField(c, "frames").asInt(), 8);
  // 13 % 8 = 5. Unlike a random frame or a frame name, a set index leaves walk current, so the
  // callback still reports its name and position 0.
  runtime::setProperty(c, "frameIndex", runtime::Dynamic(13));
  EXPECT_EQ(c->get_frameIndex(), 5);
  EXPECT_EQ(seen, (std::vector<std::string>{"walk 0 4", "walk 0 5"}));
  runtime::callMethod(c, "play", {runtime::Dynamic()});
  EXPECT_TRUE(runtime::getField(c, "name").isNull());
}

// Name-based adders need atlas data: frames named in an atlas of 8 by 8 cells.
class VxAnimationControllerAtlasTest : public VxAnimationControllerTest {
 protected:
  // Frame i is called names[i] and covers the 8 by 8 cell at x = 8 * i, so a position in names is
  // the frame index the tests expect. The atlas data must be filled and attached to the graphic
  // before the sprite loads it, since the sprite's frames come from that data.
  Ref<VxSprite> atlasSprite(const std::vector<std::string>& names) {
    auto entry = VxG::bitmap->add(runtime::Dynamic(make<BitmapData>(8 * static_cast<int32_t>(names.size()), 8, true,
                                                                    0xFFFFFFFF)),
                                  true);
    auto data = make<TexturePackerData>("", "atlas.png");
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto frame = make<TextureAtlasFrame>();
      frame->name = names[i];
      frame->frame = {8.0 * static_cast<double>(i), 0, 8, 8};
      frame->sourceSize = VxPoint::get(8, 8);
      frame->offset = VxPoint::get(0, 0);
      data->frames->push_back(frame);
    }
    entry->data = data;
    auto s = make<VxSprite>();
    s->loadGraphicFromTexture(runtime::Dynamic(entry));
    return s;
  }
};

TEST_F(VxAnimationControllerAtlasTest, PrefixAddersSortByTheNumberInTheName) {
  auto s = atlasSprite({"run_2.png", "run_10.png", "run_1.png", "walk_1.png", "a1", "a3", "a2"});
  ASSERT_EQ(s->frames, 7);
  auto c = s->animation;
  c->addByPrefix("run", "run_");
  ASSERT_TRUE(c->getByName("run"));
  // Ordered by value, 1, 2, 10, which gives frames 2, 0, 1. Ordering the names as text would put
  // run_10 before run_2.
  EXPECT_EQ(*c->getByName("run")->_frames, (Frames{2, 0, 1}));
  c->addByPrefix("a", "a");
  EXPECT_EQ(*c->getByName("a")->_frames, (Frames{4, 6, 5}));
  c->addByPrefix("none", "jump");
  EXPECT_FALSE(c->getByName("none"));
  // The new frame goes to the end; the list already there is not sorted again.
  c->appendByPrefix("a", "walk_");
  EXPECT_EQ(*c->getByName("a")->_frames, (Frames{4, 6, 5, 3}));
}

TEST_F(VxAnimationControllerAtlasTest, NameAndIndexAddersPickFramesInTheGivenOrder) {
  auto s = atlasSprite({"f07.png", "f7.png", "f8.png", "f0x1.png", "g-3.png"});
  auto c = s->animation;
  // Both f07 and f7 read as the number 7.
  EXPECT_EQ(c->findSpriteFrame("f", 7, ".png"), 0);  // the first in frame order wins
  EXPECT_EQ(c->findSpriteFrame("f", 9, ".png"), -1);
  EXPECT_EQ(c->findSpriteFrame("g", -3, ".png"), 4);

  // 8 is frame 2, 9 has no frame and is skipped, and 7 finds f07 at frame 0; the order asked for
  // is kept.
  c->addByIndices("i", "f", {8, 9, 7}, ".png", 5, false);
  ASSERT_TRUE(c->getByName("i"));
  EXPECT_EQ(*c->getByName("i")->_frames, (Frames{2, 0}));
  EXPECT_EQ(c->getByName("i")->get_frameRate(), 5);
  c->appendByIndices("i", "f", {1}, ".png");  // "0x1" between prefix and suffix reads as hex 1
  EXPECT_EQ(*c->getByName("i")->_frames, (Frames{2, 0, 3}));
  // Whole names are compared here, so f7.png is frame 1, although index 7 above finds frame 0.
  c->addByNames("n", {"f8.png", "missing", "f7.png"});
  EXPECT_EQ(*c->getByName("n")->_frames, (Frames{2, 1}));
  c->appendByNames("n", {"g-3.png"});
  EXPECT_EQ(*c->getByName("n")->_frames, (Frames{2, 1, 4}));
  // String indices are joined as text: "07" gives f07.png, frame 0, and "x" gives fx.png, which
  // does not exist.
  c->addByStringIndices("s", "f", {"8", "07", "x"}, ".png");
  EXPECT_EQ(*c->getByName("s")->_frames, (Frames{2, 0}));
  c->addByNames("empty", {"missing"});
  EXPECT_FALSE(c->getByName("empty"));

  // A plain graphic has no atlas data: the adders do nothing.
  auto plain = sprite(4);
  plain->animation->addByPrefix("p", "");
  plain->animation->addByIndices("p", "", {0}, "");
  // Even a name that one of the sprite's frames really has adds nothing.
  plain->animation->addByNames("p", {frameOf(plain, 0)->name});
  EXPECT_TRUE(plain->animation->_animations.empty());
}

}  // namespace
