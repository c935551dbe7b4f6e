// The emitter: its launch parameters, bursts and streams launching on the
// exact steps, the wait before it kills itself, filling, focusing, recycling
// without growth, and each launch's draws in their exact order.

#include "vorn/effects/particles/VxTypedEmitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Reflect.h"
#include "support/EngineTest.h"
#include "vorn/VxG.h"
#include "vorn/VxObject.h"
#include "vorn/math/VxPoint.h"
#include "vorn/math/VxRandom.h"

using runtime::make;
using runtime::Ref;
using vorn::VxG;
using vorn::VxObject;
using vorn::effects::particles::VxEmitter;
using vorn::effects::particles::VxEmitterMode;
using vorn::effects::particles::VxParticle;
using vorn::effects::particles::VxTypedEmitter;
using vorn::math::VxPoint;
using vorn::math::VxRandom;

namespace {

// A particle kind of its own that counts its launches, as the game's coin is one.
class Counted : public VxParticle {
  VORN_CLASS()
 public:
  // Static, so it counts over all emitters and tests; SetUp and the looped cases set it back to 0.
  static inline int launches = 0;
  // The emitter calls this hook for each launch, so the counter also sees relaunches of a particle
  // that is already living.
  void onEmit() override { ++launches; }
};

// creatable() lets instances be made from the class info alone, which is what an emitter has to go
// on when it fills itself from its particleClass. Naming VxParticle as the parent keeps the
// reflected hierarchy in line with the C++ one.
const runtime::ClassInfo& Counted::staticClass() {
  static const runtime::ClassInfo info("test.particles.Counted", &VxParticle::staticClass(),
                                       [](runtime::ClassInfo& c) { runtime::ClassBuilder<Counted>(c).creatable(); });
  return info;
}

using CountingEmitter = VxTypedEmitter<Counted>;

class VxTypedEmitterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Counted::launches = 0;
  }

  // An emitter of `count` plain 2 x 2 particles that outlive every test.
  template <class E = CountingEmitter>
  static Ref<E> filled(int32_t count, int32_t size = 0) {
    // Size 0 leaves the group unbounded. The particles are made up front and do not exist until
    // launched, so a launch can reuse them instead of making new ones.
    auto e = make<E>(0, 0, size);
    e->makeParticles(2, 2, 0xFFFFFFFFu, count);
    e->lifespan->set(100);
    return e;
  }

  // The launches of each update of the given length.
  static std::vector<int> launchesPerUpdate(CountingEmitter& e, double elapsed, int updates) {
    // The elapsed time stays set after the call, so a test that then updates the emitter directly
    // goes on with this step length unless it sets its own.
    VxG::elapsed = elapsed;
    std::vector<int> counts;
    for (int i = 0; i < updates; ++i) {
      // The counter is global, so the difference belongs to this emitter only because no other one
      // is updated in between.
      const int before = Counted::launches;
      e.update();
      counts.push_back(Counted::launches - before);
    }
    return counts;
  }

  // The generator's state after n more numbers from `seed`.
  static int32_t stateAfter(int32_t seed, int n) {
    // This reseeds the one global generator. A caller comparing states must read its own state
    // first, or it would compare this result with itself.
    VxRandom::set_globalSeed(seed);
    for (int i = 0; i < n; ++i) VxRandom::generate();
    return VxRandom::get_currentSeed();
  }
};

TEST_F(VxTypedEmitterTest, NewEmitterHasTheDefaultLaunchParametersAndWaits) {
  auto e = make<VxEmitter>(3, 4, 7);
  EXPECT_FALSE(e->get_exists());
  EXPECT_EQ(e->x, 3);
  EXPECT_EQ(e->y, 4);
  EXPECT_EQ(e->get_maxSize(), 7);
  EXPECT_EQ(e->particleClass, &VxParticle::staticClass());
  EXPECT_EQ(e->launchMode, VxEmitterMode::CIRCLE);
  EXPECT_EQ(e->frequency, 0.1);
  EXPECT_FALSE(e->emitting || e->get_solid() || e->immovable || e->ignoreAngularVelocity);
  // Only the start bounds are given as a range. An end minimum left out takes the start minimum,
  // and an end maximum left out takes the end minimum, so all four end values are -100.
  EXPECT_EQ(e->velocity->toString(),
            "(start.min.x: -100 | start.min.y: -100 | start.max.x: 100 | start.max.y: 100 | end.min.x: -100 | "
            "end.min.y: -100 | end.max.x: -100 | end.max.y: -100)");
  const std::string ones = "(start.min.x: 1 | start.min.y: 1 | start.max.x: 1 | start.max.y: 1 | end.min.x: 1 | "
                           "end.min.y: 1 | end.max.x: 1 | end.max.y: 1)";
  EXPECT_EQ(e->scale->toString(), ones);
  // Building bounds from the single value 0 fills all eight numbers with it.
  EXPECT_TRUE(vorn::util::helpers::VxPointRangeBounds::equal(e->drag, make<vorn::util::helpers::VxPointRangeBounds>(0)));
  EXPECT_TRUE(vorn::util::helpers::VxPointRangeBounds::equal(e->acceleration,
                                                              make<vorn::util::helpers::VxPointRangeBounds>(0)));
  const std::string zeros = "(start.min: 0 | start.max: 0 | end.min: 0 | end.max: 0)";
  EXPECT_EQ(e->angularVelocity->toString(), zeros);
  EXPECT_EQ(e->angle->toString(), zeros);
  EXPECT_EQ(e->elasticity->toString(), zeros);
  EXPECT_EQ(e->alpha->toString(), "(start.min: 1 | start.max: 1 | end.min: 1 | end.max: 1)");
  EXPECT_EQ(e->color->end->min, 0xFFFFFFFFu);
  EXPECT_EQ(e->color->end->max, 0xFFFFFFFFu);
  EXPECT_EQ(e->launchAngle->toString(), "(min: -180 | max: 180)");
  EXPECT_EQ(e->lifespan->toString(), "(min: 3 | max: 3)");
}

// Quantity 0 stands for every member, and a quantity above the member count is cut to it: 25 asked
// of 10 members launches 10. An empty emitter launches nothing but still goes on to wait.
TEST_F(VxTypedEmitterTest, BurstLaunchesItsQuantityOrEveryMemberThenWaits) {
  struct Case {
    int32_t members, quantity, launched;
  } cases[] = {{50, 25, 25}, {10, 25, 10}, {50, 0, 50}, {0, 0, 0}};
  for (const Case& c : cases) {
    auto e = filled(c.members);
    // Set back for each case, since the counter runs on from the emitter before.
    Counted::launches = 0;
    e->start(true, 0, c.quantity);
    EXPECT_TRUE(e->get_exists() && e->get_visible() && e->emitting);
    VxG::elapsed = 0.1;
    e->update();
    EXPECT_EQ(Counted::launches, c.launched) << c.members << " members, quantity " << c.quantity;
    EXPECT_EQ(e->length, c.members);  // launched from the members, none made
    EXPECT_FALSE(e->emitting);
    EXPECT_TRUE(e->_waitForKill);
  }
}

// Each update adds the elapsed time to the timer, and each launch takes the frequency off while
// the timer is above it. At 0.25 with steps of 0.125 the timer reads 0.125, 0.25, then 0.375,
// which launches once and leaves 0.125. Frequency 0 launches once per update instead of looping.
TEST_F(VxTypedEmitterTest, StreamLaunchesOnlyOnceTheTimerPassesTheFrequency) {
  struct Case {
    const char* label;
    double frequency, elapsed;
    int32_t quantity;
    std::vector<int> perUpdate;
  } cases[] = {
      // The timer equal to the frequency launches nothing.
      {"every 0.25 s, steps of 0.125 s", 0.25, 0.125, 0, {0, 0, 1, 0, 1, 0, 1}},
      {"every update", 0, 0.125, 0, {1, 1, 1, 1}},
      {"three, then waiting", 0, 0.125, 3, {1, 1, 1, 0, 0}},
      // The update that reaches the quantity goes on while the timer allows.
      {"three in one long update", 0.01, 0.1, 3, {10, 0}},
  };
  // In the last case nine launches take 0.1 down to about 0.01. Rounding in the repeated
  // subtraction leaves it slightly above the frequency, which lets the tenth launch through.
  for (const Case& c : cases) {
    auto e = filled(20);
    e->start(false, c.frequency, c.quantity);
    EXPECT_EQ(launchesPerUpdate(*e, c.elapsed, static_cast<int>(c.perUpdate.size())), c.perUpdate) << c.label;
    // Quantity 0 streams without end, so only that case is still emitting afterwards.
    EXPECT_EQ(e->emitting, c.quantity == 0) << c.label;
  }
}

TEST_F(VxTypedEmitterTest, WaitsForTheLongestLifespanFromTheTimeLeftOver) {
  // One launch in an update of 0.375 s leaves 0.125 s on the timer; the wait
  // of 0.4 s is over in the next update.
  auto e = filled(5);
  e->lifespan->set(0.4);
  e->start(false, 0.25, 1);
  launchesPerUpdate(*e, 0.375, 1);
  ASSERT_TRUE(e->_waitForKill);
  EXPECT_DOUBLE_EQ(e->_timer, 0.125);
  EXPECT_EQ(e->countLiving(), 1);
  // The time carried over decides this: 0.125 + 0.375 = 0.5 passes the 0.4 s wait, while 0.375
  // alone would not.
  VxG::elapsed = 0.375;
  e->update();
  EXPECT_FALSE(e->get_alive() || e->get_exists() || e->_waitForKill);
  EXPECT_EQ(e->countLiving(), 0);

  // Without a lifespan it waits for ever, still updating its particles.
  auto forever = filled(5);
  forever->lifespan->set(0);
  forever->start(true, 0, 1);
  // Five updates of 10 s outlast any wait based on an ordinary lifespan, so still existing
  // afterwards shows that lifespan 0 sets no end.
  VxG::elapsed = 10;
  for (int i = 0; i < 5; ++i) forever->update();
  EXPECT_TRUE(forever->get_exists() && forever->_waitForKill);
  EXPECT_EQ(forever->countLiving(), 1);

  // kill ends any state and takes the particles with it; start revives.
  forever->kill();
  EXPECT_FALSE(forever->get_exists() || forever->emitting || forever->_waitForKill);
  EXPECT_EQ(forever->countLiving(), 0);
  // A restart has to work on an emitter that was killed while waiting, and it replaces the old
  // quantity of 1.
  forever->start(true, 0, 2);
  EXPECT_TRUE(forever->get_exists() && forever->get_alive());
  EXPECT_EQ(forever->_quantity, 2);
}

TEST_F(VxTypedEmitterTest, FillingMakesParticlesOfTheParticleClass) {
  auto e = make<CountingEmitter>();
  // A count of 0 adds no members; it does not stand for a default number.
  e->makeParticles(2, 2, 0xFF00FF00u, 0);
  EXPECT_EQ(e->length, 0);
  e->makeParticles(3, 1, 0xFF00FF00u, 4);
  ASSERT_EQ(e->length, 4);
  // Filling this way does not bound the group, unlike loadParticles below, which sets the maximum
  // size to its quantity.
  EXPECT_EQ(e->get_maxSize(), 0);
  auto first = std::dynamic_pointer_cast<Counted>(e->basicAt(0));
  // The members are held as basics, so the cast shows that the emitter made its own particle class
  // and not plain particles.
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->get_exists());
  EXPECT_EQ(first->get_width(), 3);
  for (int32_t i = 1; i < 4; ++i)  // one shared bitmap
    EXPECT_EQ(std::dynamic_pointer_cast<Counted>(e->basicAt(i))->get_cachedGraphics(), first->get_cachedGraphics());

  auto sheet = make<platform::display::BitmapData>(16, 4, true, 0xFF808080u);
  e->loadParticles(sheet, 20, 16, true);
  EXPECT_EQ(e->get_maxSize(), 20);
  EXPECT_EQ(e->length, 20);
  // Counting the frames leaves the bitmap, given directly, to the particles.
  auto last = std::dynamic_pointer_cast<Counted>(e->basicAt(19));
  EXPECT_EQ(last->frames, 4);  // 4 x 4 frames of the strip
  EXPECT_EQ(last->get_width(), 4);
  EXPECT_EQ(sheet->get_width(), 16);
  // The frame is held only to the range of the strip, indexes 0 to 3 for its four frames.
  EXPECT_GE(last->animation->get_frameIndex(), 0);
  EXPECT_LE(last->animation->get_frameIndex(), 3);

  // A class that makes no particle of the emitter's kind fills nothing.
  auto other = make<CountingEmitter>();
  // VxParticle is the base of Counted, so what this class creates is not a Counted and cannot
  // become a member. The emitter stays empty, and starting it must cope with that.
  other->particleClass = &VxParticle::staticClass();
  other->makeParticles(2, 2, 0xFFFFFFFFu, 3);
  EXPECT_EQ(other->length, 0);
  other->start(true, 0, 1);
  other->update();  // nothing to launch, nothing to crash on
  EXPECT_EQ(Counted::launches, 0);
}

TEST_F(VxTypedEmitterTest, FullBoundedGroupRelaunchesItsMembersInRingOrder) {
  auto e = make<CountingEmitter>();
  // The quantity of 20 is also the maximum size, so once all 20 are living a further launch can
  // neither make a particle nor find a dead one.
  e->loadParticles(make<platform::display::BitmapData>(2, 2, true, 0xFFFFFFFFu), 20);
  e->lifespan->set(100);
  e->start(true, 0, 20);
  e->update();
  ASSERT_EQ(e->countLiving(), 20);
  for (int32_t i = 0; i < 3; ++i) {
    auto member = std::dynamic_pointer_cast<Counted>(e->basicAt(i));
    // The age marks the member. A launch resets it to 0, so the check shows which living member
    // was taken; the lifespan of 100 means that 50 is not its end.
    member->age = 50;
    e->emitParticle();
    EXPECT_EQ(member->age, 0) << "member " << i << " relaunched at once";
  }
  EXPECT_EQ(e->length, 20);
}

TEST_F(VxTypedEmitterTest, StreamsRecycleWithoutGrowingAnyPool) {
  // Particles die before the stream needs more than it holds: 1,000 launches
  // later the group and the point pool have their sizes of the first second.
  VxPoint::_pool->preAllocate(64);
  // Both kinds of group must settle at 8. At 0.01 s per launch, an update of 1/30 s launches three
  // or four particles, and each dies on its second step, when its age of 2/30 s passes 0.05. Two
  // updates' launches, at most 8, therefore live at once.
  auto unbounded = filled(8);
  auto bounded = make<CountingEmitter>(0, 0, 8);
  bounded->makeParticles(2, 2, 0xFFFFFFFFu, 8);
  for (const auto& e : {unbounded, bounded}) {
    Counted::launches = 0;
    e->lifespan->set(0.05);
    e->start(false, 0.01);
    launchesPerUpdate(*e, 1.0 / 30, 30);
    // Measured after 30 updates, one second of streaming, so that anything made while warming up
    // is not taken for growth.
    const int32_t points = VxPoint::_pool->get_length();
    const int already = Counted::launches;
    while (Counted::launches < already + 1000) launchesPerUpdate(*e, 1.0 / 30, 1);
    EXPECT_EQ(e->length, 8);
    EXPECT_EQ(VxPoint::_pool->get_length(), points);
    EXPECT_TRUE(e->emitting);
  }
}

TEST_F(VxTypedEmitterTest, FocusOnCentresTheRectangleOnTheObject) {
  auto e = filled<VxEmitter>(2);
  e->width = 5;
  e->height = 4;
  auto target = make<VxObject>(5, 5, 10, 10);  // midpoint (10, 10)
  // Right after a launch, which leaves its end vector in the scratch point.
  e->emitParticle();
  auto launched = std::dynamic_pointer_cast<VxParticle>(e->basicAt(0));
  // Copied as numbers, because a kept pointer would show any change on both sides of the
  // comparison.
  const double endX = launched->velocityRange->end->x, endY = launched->velocityRange->end->y;
  e->focusOn(target);
  // Half the size is truncated to a whole number: a width of 5 takes 2 from the midpoint's 10 and
  // gives 8. The height of 4 gives the same without truncation.
  EXPECT_EQ(e->x, 8);
  EXPECT_EQ(e->y, 8);
  EXPECT_EQ(launched->velocityRange->end->x, endX);  // the particle's range is its own
  EXPECT_EQ(launched->velocityRange->end->y, endY);
}

TEST_F(VxTypedEmitterTest, SolidReadsAnyDirectionAndWritesAllOrNone) {
  auto e = make<VxEmitter>();
  // One direction is enough to read as solid, yet writing solid replaces the whole set: false
  // clears LEFT, and true sets every direction, not LEFT again.
  e->allowCollisions = VxObject::LEFT;
  EXPECT_TRUE(e->get_solid());
  EXPECT_FALSE(e->set_solid(false));
  EXPECT_EQ(e->allowCollisions, VxObject::NONE);
  e->set_solid(true);
  EXPECT_EQ(e->allowCollisions, VxObject::ANY);
  // By name, the write has to go through the setter, since solid is worked out from
  // allowCollisions.
  runtime::setProperty(e, "solid", runtime::Dynamic(false));
  EXPECT_EQ(e->allowCollisions, VxObject::NONE);

  // The particle takes the emitter's directions, whatever solid wrote.
  e->makeParticles(2, 2, 0xFFFFFFFFu, 1);
  e->allowCollisions = VxObject::LEFT;
  e->immovable = true;
  e->useHitbox = true;
  e->emitParticle();
  auto p = std::dynamic_pointer_cast<VxParticle>(e->basicAt(0));
  EXPECT_EQ(p->allowCollisions, VxObject::LEFT);
  EXPECT_TRUE(p->get_immovable());
  EXPECT_TRUE(p->useHitbox);
}

// The launch values replayed from the generator in the documented order.
struct Replayed {
  // Arrays of four hold start x, start y, end x and end y; arrays of two hold the start and then
  // the end.
  double x, y, vx, vy, endVx, endVy, spin, spinEnd, angle, lifespan;
  double scale[4], alpha[2], drag[4], acceleration[4], elasticity[2];
  uint32_t color[2];
};

// Each draw is a statement or declarator of its own, because C++ leaves the order in which
// function arguments are evaluated open. Moving a line changes every value drawn after it.
Replayed replay(int32_t seed, bool circle, bool ignoreSpin) {
  auto f = [](double a, double b) { return VxRandom::float_(a, b); };
  // The bounds come in the order the emitter's set() takes them: minimum x, minimum y, maximum x,
  // maximum y, for the start and then for the end. So each minimum pairs with the argument two
  // places on: 1 to 8 give start x in 1..3, start y in 2..4, end x in 5..7 and end y in 6..8.
  auto four = [&](double* out, double a, double b, double c, double d, double e, double g, double h, double i) {
    out[0] = f(a, c);
    out[1] = f(b, d);
    out[2] = f(e, h);
    out[3] = f(g, i);
  };
  VxRandom::set_globalSeed(seed);
  Replayed r{};
  // The launch area runs from the emitter's position over its size: x from 10 to 10 + 30, y from
  // 20 to 20 + 5.
  r.x = f(10, 40);
  r.y = f(20, 25);
  if (circle) {
    // The angle is drawn first and shared by both velocities. The start and end vectors give only
    // their lengths as speeds, and their own directions are dropped, so a start of (6, 8) becomes
    // speed 10 along theta.
    const double theta = f(-45, 45) * M_PI / 180;
    const double sx = f(-10, 10), sy = f(-20, 20);
    const double ex = f(30, 50), ey = f(40, 60);
    const double s = std::sqrt(sx * sx + sy * sy), e = std::sqrt(ex * ex + ey * ey);
    r.vx = std::cos(theta) * s;
    r.vy = std::sin(theta) * s;
    r.endVx = std::cos(theta) * e;
    r.endVy = std::sin(theta) * e;
  } else {
    r.vx = f(-10, 10);
    r.vy = f(-20, 20);
    r.endVx = f(30, 50);
    r.endVy = f(40, 60);
  }
  if (ignoreSpin) {
    // The end angle is drawn before the start angle, then a lifespan. These three are used only
    // for the spin; the angle and the lifespan the particle gets are drawn again below. Angles 7.5
    // and 5.5 over 1.25 s give 1.6 degrees per second.
    const double end = f(7, 8), start = f(5, 6), life = f(1, 2);
    r.spin = r.spinEnd = (end - start) / life;
  } else {
    r.spin = f(1, 2);
    r.spinEnd = f(3, 4);
  }
  r.angle = f(5, 6);
  r.lifespan = f(1, 2);
  four(r.scale, 1, 2, 3, 4, 5, 6, 7, 8);
  r.alpha[0] = f(0.1, 0.2);
  r.alpha[1] = f(0.3, 0.4);
  // Taken from the library's own colour draw, so that the numbers it uses up do not have to be
  // repeated here.
  r.color[0] = static_cast<uint32_t>(VxRandom::color(0xFF102030u, 0x80405060u));
  r.color[1] = static_cast<uint32_t>(VxRandom::color(0x10203040u, 0xFFFFFFFFu));
  four(r.drag, 0, 1, 2, 3, 4, 5, 6, 7);
  four(r.acceleration, -1, -2, -3, -4, -5, -6, -7, -8);
  r.elasticity[0] = f(0.1, 0.2);
  r.elasticity[1] = f(0.5, 0.6);
  return r;
}

// Two passes cover both branches of both choices by pairing CIRCLE with the spin ranges and SQUARE
// with the spin from the angles. Every range has different bounds, since equal bounds draw no
// number and a missing or misplaced draw could then go unnoticed.
TEST_F(VxTypedEmitterTest, SeededLaunchTakesTheGeneratorsNumbersInTheirOrder) {
  for (const bool circle : {true, false}) {
    const bool ignoreSpin = !circle;
    const std::string label = circle ? "CIRCLE with spin ranges" : "SQUARE with spin from the angles";
    auto e = filled<VxEmitter>(1);
    e->x = 10;
    e->y = 20;
    e->width = 30;
    e->height = 5;
    e->launchMode = circle ? VxEmitterMode::CIRCLE : VxEmitterMode::SQUARE;
    e->ignoreAngularVelocity = ignoreSpin;
    e->velocity->set(-10, -20, 10, 20, 30, 40, 50, 60);
    e->angularVelocity->set(1, 2, 3, 4);
    e->angle->set(5, 6, 7, 8);
    e->launchAngle->set(-45, 45);
    e->lifespan->set(1, 2);
    e->scale->set(1, 2, 3, 4, 5, 6, 7, 8);
    e->alpha->set(0.1, 0.2, 0.3, 0.4);
    e->color->set(0xFF102030u, 0x80405060u, 0x10203040u, 0xFFFFFFFFu);
    e->drag->set(0, 1, 2, 3, 4, 5, 6, 7);
    e->acceleration->set(-1, -2, -3, -4, -5, -6, -7, -8);
    e->elasticity->set(0.1, 0.2, 0.5, 0.6);

    // Seeded as the last thing before the launch, so no draw made while filling or setting up the
    // emitter shifts the sequence.
    VxRandom::set_globalSeed(8675309);
    e->emitParticle();
    // Read before the replay, which seeds the same generator again.
    const int32_t after = VxRandom::get_currentSeed();
    const Replayed r = replay(8675309, circle, ignoreSpin);
    EXPECT_EQ(after, VxRandom::get_currentSeed()) << label << ": the same numbers, no more, no fewer";

    auto p = std::dynamic_pointer_cast<VxParticle>(e->basicAt(0));
    ASSERT_TRUE(p && p->get_exists()) << label;
    // The values are compared exactly, since the replay does the same arithmetic on the same
    // numbers.
    EXPECT_EQ(p->get_x(), r.x) << label;
    EXPECT_EQ(p->get_y(), r.y) << label;
    EXPECT_EQ(p->velocity->x, r.vx) << label;
    EXPECT_EQ(p->velocity->y, r.vy) << label;
    EXPECT_EQ(p->velocityRange->start->x, r.vx) << label;
    EXPECT_EQ(p->velocityRange->end->x, r.endVx) << label;
    EXPECT_EQ(p->velocityRange->end->y, r.endVy) << label;
    EXPECT_TRUE(p->useVelocity) << label;
    EXPECT_EQ(p->angularVelocity, r.spin) << label;
    // Spin worked out from the angles is constant over the life, so there is no range to step
    // along.
    EXPECT_EQ(p->useAngularVelocity, !ignoreSpin) << label;
    if (!ignoreSpin) {
      EXPECT_EQ(p->angularVelocityRange->end, r.spinEnd) << label;
    }
    EXPECT_EQ(p->get_angle(), r.angle) << label;
    EXPECT_EQ(p->lifespan, r.lifespan) << label;
    EXPECT_EQ(p->scaleRange->start->x, r.scale[0]) << label;
    EXPECT_EQ(p->scaleRange->start->y, r.scale[1]) << label;
    EXPECT_EQ(p->scaleRange->end->x, r.scale[2]) << label;
    EXPECT_EQ(p->scaleRange->end->y, r.scale[3]) << label;
    EXPECT_EQ(p->scale->x, r.scale[0]) << label;
    EXPECT_EQ(p->alphaRange->start, r.alpha[0]) << label;
    EXPECT_EQ(p->alphaRange->end, r.alpha[1]) << label;
    EXPECT_EQ(p->get_alpha(), r.alpha[0]) << label;
    EXPECT_EQ(p->colorRange->start, r.color[0]) << label;
    EXPECT_EQ(p->colorRange->end, r.color[1]) << label;
    // The sprite keeps only the lower 24 bits, so the drawn alpha byte is masked off before
    // comparing.
    EXPECT_EQ(p->get_color(), r.color[0] & 0xFFFFFFu) << label;
    EXPECT_EQ(p->dragRange->end->y, r.drag[3]) << label;
    EXPECT_EQ(p->drag->x, r.drag[0]) << label;
    EXPECT_EQ(p->accelerationRange->end->x, r.acceleration[2]) << label;
    EXPECT_EQ(p->acceleration->y, r.acceleration[1]) << label;
    EXPECT_EQ(p->elasticityRange->end, r.elasticity[1]) << label;
    EXPECT_EQ(p->elasticity, r.elasticity[0]) << label;
    EXPECT_TRUE(p->useScale && p->useAlpha && p->useColor && p->useDrag && p->useAcceleration && p->useElasticity)
        << label;
  }
}

TEST_F(VxTypedEmitterTest, DefaultLaunchTakesADirectionAndAStartSpeedOnly) {
  auto e = filled<VxEmitter>(1);
  e->lifespan->set(3);
  const int32_t seed = 4242;
  VxRandom::set_globalSeed(seed);
  e->emitParticle();
  const int32_t after = VxRandom::get_currentSeed();
  // Equal bounds take no number from the generator. That leaves one draw for the launch angle and
  // two for the start velocity's x and y; position, end velocity, lifespan and all the other
  // defaults take none.
  EXPECT_EQ(after, stateAfter(seed, 3));

  auto p = std::dynamic_pointer_cast<VxParticle>(e->basicAt(0));
  const double endSpeed = std::hypot(p->velocityRange->end->x, p->velocityRange->end->y);
  const double startSpeed = std::hypot(p->velocity->x, p->velocity->y);
  // The end bounds are fixed at (-100, -100), a length of about 141.42. The start speed reaches
  // the same value only at a corner of its range, hence the upper limit in the next check.
  EXPECT_NEAR(endSpeed, std::sqrt(2.0) * 100, 1e-9);
  EXPECT_LE(startSpeed, std::sqrt(2.0) * 100 + 1e-9);
  // The same direction, within -180..180 degrees.
  EXPECT_NEAR(std::atan2(p->velocity->y, p->velocity->x), std::atan2(p->velocityRange->end->y, p->velocityRange->end->x),
              1e-9);
  EXPECT_TRUE(p->useVelocity);
  EXPECT_FALSE(p->useScale || p->useAlpha || p->useColor || p->useDrag || p->useAcceleration || p->useAngularVelocity);
  EXPECT_EQ(p->lifespan, 3);
}

TEST_F(VxTypedEmitterTest, LaunchModesAndTheRangesThatChange) {
  // SQUARE: each component from its own bounds. One member, relaunched each time.
  auto e = filled<VxEmitter>(1, 1);
  // The group holds at most one particle, so every launch below reuses the same one and the
  // pointer p stays good for the whole test.
  e->launchMode = VxEmitterMode::SQUARE;
  e->velocity->set(-50, -50, 50, 0);
  auto p = std::dynamic_pointer_cast<VxParticle>(e->basicAt(0));
  for (int i = 0; i < 20; ++i) {
    e->emitParticle();
    EXPECT_GE(p->velocity->x, -50);
    EXPECT_LE(p->velocity->x, 50);
    EXPECT_GE(p->velocity->y, -50);
    EXPECT_LE(p->velocity->y, 0);
    EXPECT_EQ(p->velocityRange->end->x, -50);
    EXPECT_EQ(p->velocityRange->end->y, -50);
  }
  // CIRCLE without a launch angle launches as SQUARE: one draw per component.
  e->launchMode = VxEmitterMode::CIRCLE;
  e->launchAngle = nullptr;
  // With minimum and maximum equal, the start is exactly (3, 4). A circular launch would have kept
  // only the speed of 5 and turned it to a random direction.
  e->velocity->set(3, 4, 3, 4, 6, 8);
  e->emitParticle();
  EXPECT_EQ(p->velocity->x, 3);
  EXPECT_EQ(p->velocity->y, 4);

  // Spin from the angles: 0 to 90 degrees over 2 seconds.
  e->ignoreAngularVelocity = true;
  e->angle->set(0, 0, 90, 90);
  e->lifespan->set(2);
  e->emitParticle();
  // (90 - 0) / 2 = 45 degrees per second, set once at launch.
  EXPECT_EQ(p->angularVelocity, 45);
  EXPECT_FALSE(p->useAngularVelocity);
  EXPECT_EQ(p->get_angle(), 0);
  // Without a lifespan the particle never reaches the end angle: no spin.
  e->lifespan->set(0);
  e->emitParticle();
  // The lifespan is the divisor of that spin, so 0 has to be handled apart from the division.
  EXPECT_EQ(p->angularVelocity, 0);

  struct Flags {
    const char* label;
    double alphaEnd;
    uint32_t colorEnd;
    double dragEndX;
    bool useAlpha, useColor, useDrag;
  } cases[] = {
      {"all equal", 1, 0xFFFFFFFFu, 200, false, false, false},
      {"fading alpha", 0, 0xFFFFFFFFu, 200, true, false, false},
      {"white to red", 1, 0xFFFF0000u, 200, false, true, false},
      {"growing drag", 1, 0xFFFFFFFFu, 210, false, false, true},
  };
  // A flag is set when a range's start and end differ, whatever the lifespan, which is still 0
  // here. The drag case differs in x alone, which is enough. The last case leaves the drag going
  // from 200 to 210 for the check that follows.
  for (const Flags& c : cases) {
    e->alpha->set(1, 1, c.alphaEnd, c.alphaEnd);
    e->color->set(0xFFFFFFFFu, 0xFFFFFFFFu, c.colorEnd, c.colorEnd);
    e->drag->set(200, 200, 200, 200, c.dragEndX, 200);
    e->emitParticle();
    EXPECT_EQ(p->useAlpha, c.useAlpha) << c.label;
    EXPECT_EQ(p->useColor, c.useColor) << c.label;
    EXPECT_EQ(p->useDrag, c.useDrag) << c.label;
  }
  // The drag then grows over the particle's life.
  e->lifespan->set(1);
  e->emitParticle();
  // Half of the 1 s life covers half of the range: 200 + 10 * 0.5 = 205.
  VxG::elapsed = 0.5;
  p->update();
  EXPECT_DOUBLE_EQ(p->drag->x, 205);
}

TEST_F(VxTypedEmitterTest, DestroyGivesBackEveryPointAndLeavesTheEmitterInert) {
  // The least to come back is 41 points: four for each of velocity, scale, drag and acceleration,
  // one scratch point, and eight for each of the three particles.
  const int32_t before = VxPoint::_pool->get_length();
  {
    auto e = filled<VxEmitter>(3);
    e->start(true);
    e->update();
    e->destroy();
    EXPECT_FALSE(e->velocity || e->lifespan || e->launchAngle || e->_point || e->members);
    // With its members and ranges gone, the emitter must turn these calls into nothing instead of
    // reaching through null pointers.
    e->emitParticle();  // left alone
    e->start(true);
    e->update();
  }
  // The launch parameters' 16 points, the scratch point and every particle's
  // points back in the pool; the objects' own points too.
  EXPECT_GE(VxPoint::_pool->get_length(), before + 16 + 1 + 3 * 8);
}

TEST_F(VxTypedEmitterTest, LaunchParametersAreReachedByName) {
  auto e = filled<VxEmitter>(1);
  // The alpha now runs from 1 to 0, so useAlpha on the launched particle shows that the named call
  // reached the emitter's own range and not a copy.
  runtime::callMethod(runtime::getField(e, "alpha").as<runtime::Object>(), "set",
                      {runtime::Dynamic(1.0), runtime::Dynamic(1.0), runtime::Dynamic(0.0), runtime::Dynamic(0.0)});
  runtime::setField(e, "launchMode", runtime::Dynamic(VxEmitterMode::SQUARE));
  runtime::callMethod(e, "start", {runtime::Dynamic(true), runtime::Dynamic(0.0), runtime::Dynamic(1)});
  runtime::callMethod(e, "update");
  auto p = std::dynamic_pointer_cast<VxParticle>(e->basicAt(0));
  EXPECT_TRUE(p->get_exists());
  EXPECT_TRUE(p->useAlpha);
  // The burst of 1 is complete after a single update, so the private waiting flag is already set
  // and can be read by name.
  EXPECT_EQ(runtime::getField(e, "_waitForKill").asBool(), true);
}

}  // namespace
