/*
 * Exercises the manager's list of tweens: adding, removing, the per-step update and the finishing
 * of ended runs. Tweens that log their own calls into a shared list let the tests compare whole
 * sequences of update, finish and destroy. An engine step updates the listed tweens first and
 * finishes the ended ones afterwards, so a callback may cancel a tween that is itself waiting to
 * be finished. Removal fills the gap with the last entry, which is why the expected orders are not
 * simply the order of adding.
 */
#include "vorn/tweens/VxTweenManager.h"

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "runtime/Error.h"
#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"
#include "vorn/VxG.h"
#include "vorn/system/frontEnds/SignalFrontEnd.h"
#include "vorn/tweens/misc/NumTween.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Record;
using runtime::Ref;
using vorn::VxG;
using vorn::tweens::VxTween;
using vorn::tweens::VxTweenManager;
using vorn::tweens::misc::NumTween;

namespace {

// Shared by all the named tweens of a test and emptied in SetUp; without that, entries from an
// earlier test would break the exact comparisons.
std::vector<std::string> events;

// A number tween that reports its updates, finishes and destruction under its name.
class NamedTween : public NumTween {
  VORN_CLASS()
 public:
  std::string name;
  // The type has to travel in the options record because that is where the base init reads it.
  // Starting the run comes last, so the tween is already active when a test adds it and the
  // manager needs no start request.
  void init(std::string label, int32_t type = VxTween::ONESHOT, double seconds = 1) {
    NumTween::init(record({{"type", Dynamic(type)}}));
    name = std::move(label);
    tween(0, 1, seconds);
  }
  void update() override {
    NumTween::update();
    // Logged after the base call, so an entry means that the update returned normally.
    events.push_back("update " + name);
  }
  void finish() override {
    // Logged before the base call, because finishing a one-shot removes and destroys it: this
    // order gives "finish A" and then "destroy A".
    events.push_back("finish " + name);
    NumTween::finish();
  }
  void destroy() override {
    events.push_back("destroy " + name);
    NumTween::destroy();
  }
};

const runtime::ClassInfo& NamedTween::staticClass() {
  // The description is built on the first call and kept from then on. Naming NumTween as its
  // parent places the test class in the reflected hierarchy.
  static const runtime::ClassInfo info("test.tweens.NamedTween", &NumTween::staticClass());
  return info;
}

class VxTweenManagerTest : public TweenFixture<> {
 protected:
  void SetUp() override {
    TweenFixture::SetUp();
    events.clear();
  }
  // Makes a running tween and lists it at once; the returned reference keeps it alive for checks
  // after the manager has dropped it.
  Ref<NamedTween> named(const std::string& name, int32_t type = VxTween::ONESHOT, double seconds = 1) {
    return manager->add(make<NamedTween>(name, type, seconds));
  }
  std::vector<std::string> order() const {
    std::vector<std::string> names;
    // The cast is unchecked, so this may be used only while every listed tween is a NamedTween,
    // not one made by VxTween::num.
    for (const auto& t : manager->_tweens) names.push_back(std::static_pointer_cast<NamedTween>(t)->name);
    return names;
  }
  static void onComplete(const Ref<VxTween>& tween, VxTween::Complete complete) {
    tween->complete = std::move(complete);
  }
};

TEST_F(VxTweenManagerTest, ClearRemovesTheFirstEntryEachTimeWithoutCallingBack) {
  for (const char* name : {"A", "B", "C", "D"}) onComplete(named(name, VxTween::PERSIST), [](const Ref<VxTween>&) {
    events.push_back("complete");
  });
  // Each removal moves the last entry into the first place: A B C D becomes D B C, then C B, then
  // B, which gives the order of destruction below. No "complete" appears among the events.
  manager->clear();
  EXPECT_EQ(events, (std::vector<std::string>{"destroy A", "destroy D", "destroy C", "destroy B"}));
  EXPECT_TRUE(manager->_tweens.empty());
}

// A and C end at 0.5 while B and D still have time left. The finishes come only after "update D",
// which shows that ending a run and finishing it are separate passes.
TEST_F(VxTweenManagerTest, RunsEndingInOneStepAreFinishedAfterEveryUpdateInListOrder) {
  named("A", VxTween::ONESHOT, 0.5);
  named("B", VxTween::LOOPING, 1);
  named("C", VxTween::ONESHOT, 0.5);
  named("D", VxTween::ONESHOT, 2);
  step(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"update A", "update B", "update C", "update D", "finish A", "destroy A",
                                              "finish C", "destroy C"}));
  // A's place went to D, then C (now last) was taken out.
  EXPECT_EQ(order(), (std::vector<std::string>{"D", "B"}));
}

TEST_F(VxTweenManagerTest, AOneShotCallbackRunsWhileItIsStillListed) {
  auto a = named("A");
  named("B");
  bool listedInCallback = false;
  // Compares the entry in the list while the callback runs; a removal before the callback would
  // leave B, or nothing, in first place.
  onComplete(a, [&](const Ref<VxTween>& t) { listedInCallback = manager->_tweens[0] == t; });
  step(1);
  EXPECT_TRUE(listedInCallback);
  EXPECT_FALSE(a->complete);  // dropped by the removal
  EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(VxTweenManagerTest, ATweenMadeDuringTheWalkIsUpdatedInTheSameWalk) {
  Ref<NumTween> made;
  // The factory adds the new tween to the list that is being walked. The guard keeps it to one,
  // since this function runs on every update of the outer tween.
  VxTween::num(0, 1, 1, nullptr, [&](double) {
    if (!made) made = VxTween::num(0, 10, 1);
  });
  step(0.25);
  ASSERT_TRUE(made);
  // A quarter of a second out of one, from 0 to 10: the new tween has already had its first
  // update.
  EXPECT_EQ(made->value, 2.5);
}

TEST_F(VxTweenManagerTest, ATweenAddedTwiceIsUpdatedAndFinishedTwice) {
  auto a = named("A", VxTween::LOOPING);
  // The list accepts duplicates, and each entry counts separately: one step of 0.25 moves the
  // clock by 0.5.
  manager->add(Ref<VxTween>(a));
  int completions = 0;
  onComplete(a, [&](const Ref<VxTween>&) { ++completions; });
  step(0.25);
  EXPECT_EQ(a->_secondsSinceStart, 0.5);
  step(0.5);  // both updates see the end (clock 1 and 1.5)
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(a->executions, 2);
}

TEST_F(VxTweenManagerTest, AddAndRemoveTakeNoneAndRemoveDestroysAnUnlistedTween) {
  EXPECT_EQ(manager->add(Ref<VxTween>()), nullptr);
  EXPECT_EQ(manager->remove(nullptr), nullptr);
  EXPECT_TRUE(manager->_tweens.empty());

  auto idle = make<NamedTween>("idle");
  EXPECT_EQ(manager->add(idle, true), idle);  // the start request restarts the clock
  named("B");
  auto loose = make<NamedTween>("loose");
  // The tween was never listed, so only its destruction may happen. The entries that are listed
  // have to keep their places.
  EXPECT_EQ(manager->remove(loose), loose);
  EXPECT_FALSE(loose->active);
  EXPECT_EQ(events, std::vector<std::string>{"destroy loose"});
  EXPECT_EQ(order(), (std::vector<std::string>{"idle", "B"}));
}

TEST_F(VxTweenManagerTest, AStateSwitchClearsEveryTweenAndDestroyStopsListening) {
  auto waiting = named("waiting", VxTween::PERSIST, 0.5);
  // A persisting tween stays in the list after its end, so the state switch has something inactive
  // to clear.
  step(0.5);  // ended, inactive, still listed
  ASSERT_EQ(order(), std::vector<std::string>{"waiting"});
  VxG::signals->stateSwitched->dispatch();
  EXPECT_TRUE(manager->_tweens.empty());
  EXPECT_EQ(events.back(), "destroy waiting");

  named("kept");
  // Destroying the manager ends its listening but does not empty the list, so "kept" survives the
  // second signal.
  manager->destroy();
  EXPECT_FALSE(manager->get_exists());
  VxG::signals->stateSwitched->dispatch();
  EXPECT_EQ(order(), std::vector<std::string>{"kept"});
}

TEST_F(VxTweenManagerTest, ACallbackCancellingAnotherTweenEndingInTheSameStepLeavesItAlone) {
  // B loops and ends in the same step as A; A's callback cancels B, which is
  // destroyed and must not be finished, counted or restarted afterwards.
  auto a = named("A", VxTween::ONESHOT, 0.5);
  auto b = named("B", VxTween::LOOPING, 0.5);
  int bCompletions = 0;
  onComplete(b, [&](const Ref<VxTween>&) { ++bCompletions; });
  // B has already been marked as ended by its update when this runs, so its finish is pending at
  // the moment it is cancelled.
  onComplete(a, [&](const Ref<VxTween>&) { b->cancel(); });
  step(0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"update A", "update B", "finish A", "destroy B", "destroy A"}));
  EXPECT_EQ(bCompletions, 0);
  EXPECT_EQ(b->executions, 0);
  EXPECT_FALSE(b->active);
  EXPECT_TRUE(manager->_tweens.empty());
  // A second step shows that nothing from the first one revives B later.
  step(0.5);
  EXPECT_FALSE(b->active);
}

// The looping type would normally start again after its callback, so finishing has to notice that
// the callback removed the tween.
TEST_F(VxTweenManagerTest, ALoopingTweenCancelledByItsOwnCallbackIsNotRestarted) {
  auto a = named("A", VxTween::LOOPING, 0.5);
  int completions = 0;
  onComplete(a, [&](const Ref<VxTween>& t) {
    ++completions;
    t->cancel();
  });
  step(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(a->active);
  EXPECT_TRUE(a->finished);
  EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(VxTweenManagerTest, AnErrorInAnUpdateEndsTheWalkWithNothingFinished) {
  auto a = named("A", VxTween::ONESHOT, 0.5);
  // Sits between A and C in the list. The error leaves the update loop and reaches the caller of
  // step, so the finishing pass is not reached.
  VxTween::num(0, 1, 0.5, nullptr, [](double) { throw runtime::Error("broken"); });
  auto c = named("C", VxTween::ONESHOT, 0.5);
  EXPECT_THROW(step(0.5), runtime::Error);
  EXPECT_EQ(events, std::vector<std::string>{"update A"});
  // The update marks the run as ended, but executions is raised only on finishing, hence finished
  // with a count of 0. C was not reached and its clock has not moved.
  EXPECT_TRUE(a->finished);
  EXPECT_EQ(a->executions, 0);
  EXPECT_EQ(c->_secondsSinceStart, 0);
}

TEST_F(VxTweenManagerTest, ByNameTypedAddRefusesAnotherClass) {
  auto tween = make<NumTween>();
  EXPECT_EQ(runtime::callMethod(manager, "add_vorn_tweens_misc_NumTween", {Dynamic(tween)}).as<NumTween>(), tween);
  EXPECT_THROW(runtime::callMethod(manager, "add_vorn_tweens_misc_AngleTween", {Dynamic(tween)}), runtime::Error);
  // Null passes the typed check and comes back as null without being listed. Together with the
  // refused call above, that leaves only the first tween in the list.
  EXPECT_TRUE(runtime::callMethod(manager, "add_vorn_tweens_misc_VarTween", {Dynamic()}).isNull());
  EXPECT_EQ(runtime::getField(manager, "_tweens").asArray()->size(), 1u);
}

}  // namespace
