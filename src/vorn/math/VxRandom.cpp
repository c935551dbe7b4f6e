/*
 * Advances one shared generator state and shapes each step into whole numbers, fractions, chances,
 * weighted picks and colours. generate is the only step function; int_ and float_ scale its
 * result, and the other draws are built on those two. Since the state is class-wide, the number
 * and order of draws decide what later callers get, so adding, dropping or reordering a draw
 * changes a replay. Some calls return without drawing, such as those with equal bounds.
 */
#include "vorn/math/VxRandom.h"

#include <cmath>
#include <utility>

#include "platform/utils/Random.h"
#include "runtime/Number.h"
#include "runtime/Reflect.h"
#include "vorn/math/VxMath.h"
#include "vorn/util/VxColor.h"

namespace vorn::math {

using runtime::CallArgs;
using runtime::Dynamic;
using runtime::toInt;

namespace {

// One below MODULUS. The states 0 and MODULUS are kept out because either one steps to 0, and 0
// times the multiplier stays 0 for good.
constexpr int32_t kMaxState = 2147483646;

// q = s / 2147483647 for a fresh state s, so 0 < q < 1.
double nextUnit() { return VxRandom::generate() / VxRandom::MODULUS; }

}  // namespace

// Puts the state back to seed 1 and drops the last weight list. The closing staticClass call makes
// sure the class description exists from here on.
void VxRandom::staticInit() {
  globalSeed = 1;
  internalSeed = 1.0;
  _arrayFloatHelper.reset();
  staticClass();
}

// Clamps a seed into the valid states: 0 and -5 become 1, and 2147483647 becomes 2147483646.
int32_t VxRandom::rangeBound(int32_t value) {
  if (value < 1) return 1;
  if (value > kMaxState) return kMaxState;
  return value;
}

// Restarts the sequence: the state and the remembered seed both take the clamped value, which is
// also returned and may differ from the argument.
int32_t VxRandom::set_globalSeed(int32_t seed) {
  int32_t s = rangeBound(seed);
  internalSeed = s;
  globalSeed = s;
  return s;
}

// Reads the state without advancing it. Handing the value to set_currentSeed later resumes the
// sequence from this point.
int32_t VxRandom::get_currentSeed() { return toInt(internalSeed); }

// Moves the state only; globalSeed keeps the seed the run started from.
int32_t VxRandom::set_currentSeed(int32_t seed) {
  internalSeed = rangeBound(seed);
  return toInt(internalSeed);
}

int32_t VxRandom::resetGlobalSeed() {
  double r = platform::utils::Random::next01();
  // The draw may truncate to 0, which set_globalSeed lifts to 1, so the stored seed is returned
  // and not the raw draw.
  set_globalSeed(toInt(r * 2147483647));
  return globalSeed;
}

double VxRandom::generate() {
  const double s = internalSeed;
  // The product stays below 2^53, so for a whole state in range the integer
  // remainder equals the floating one, at a fraction of fmod's cost. States
  // written by name may be anything; they take the floating path.
  if (s >= 0 && s < 2147483648.0 && s == static_cast<double>(static_cast<uint32_t>(s))) {
    // Widened to 64 bits before multiplying, as the product outgrows 32 bits. From state 1 the
    // next states are 48271 and then 2330089441 % 2147483647 = 182605794.
    uint64_t next = static_cast<uint64_t>(s) * 48271u % 2147483647u;
    internalSeed = static_cast<double>(next);
  } else {
    // fmod keeps the sign and any fraction of the state, and a NaN state stays NaN.
    internalSeed = std::fmod(s * MULTIPLIER, MODULUS);
  }
  return internalSeed;
}

// Draws a whole number with both bounds included, in either order. The default range returns the
// new state itself, and equal bounds return at once without advancing the generator or looking at
// excludes.
int32_t VxRandom::int_(int32_t min, int32_t max, const std::vector<int32_t>* excludes) {
  if (min == 0 && max == 2147483647 && !excludes) return toInt(generate());
  if (min == max) return min;
  int32_t lo = min < max ? min : max;
  int32_t hi = min < max ? max : min;
  // The 1 makes hi reachable: for 3 to 5 the span is 3, so q = 0.5 gives floor(3 + 1.5) = 4 and a
  // q near 1 gives 5.
  double span = runtime::wrapAdd(runtime::wrapSub(hi, lo), 1);
  if (!excludes) return runtime::floorInt(lo + span * nextUnit());
  // Draws again until a value is not excluded, so the number of generator steps varies. The list
  // must leave at least one value of the range free, or the loop has no end.
  for (;;) {
    int32_t v = runtime::floorInt(nextUnit() * span + lo);
    bool excluded = false;
    for (int32_t e : *excludes)
      if (e == v) excluded = true;
    if (!excluded) return v;
  }
}

double VxRandom::float_(double min, double max, const std::vector<double>* excludes) {
  if (min == 0 && max == 1 && !excludes) return nextUnit();
  if (min == max) return min;
  double lo = min, hi = max;
  if (min > max) {
    // Exchanged by sum and difference; the last bits may differ from the inputs.
    double t = min + max;
    hi = t - max;
    lo = t - hi;
  }
  if (!excludes) return (hi - lo) * nextUnit() + lo;
  double range = hi - lo;
  // Only an exactly equal double is rejected; a value close to an excluded one is returned.
  for (;;) {
    double v = nextUnit() * range + lo;
    bool excluded = false;
    for (double e : *excludes)
      if (e == v) excluded = true;
    if (!excluded) return v;
  }
}

// With a state in range the roll lies strictly between 0 and 100, so a chance of 0 never succeeds
// and 100 always does.
bool VxRandom::chanceRoll(double chance) { return chance > float_(0, 100); }

int32_t VxRandom::sign(double chance) { return chance > float_(0, 100) ? 1 : -1; }

// Picks an index with a probability proportional to its weight, by walking the list and taking
// each passed weight off the roll. For weights 1 and 3 and a roll of 2.5, the first is passed,
// leaving 1.5, and 3 > 1.5 picks index 1. An empty or all-zero list gives 0 without a draw.
int32_t VxRandom::weightedPick(const std::vector<double>& weights) {
  double total = 0;
  for (double w : weights) total += w;
  double r = float_(0, total);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] > r) return static_cast<int32_t>(i);
    r -= weights[i];
  }
  return 0;
}

int32_t VxRandom::pickIndex(std::size_t count, const std::vector<double>* weights, int32_t start,
                            std::optional<int32_t> end) {
  if (count == 0) return -1;
  const double last = static_cast<double>(count) - 1;
  std::vector<double> ones;
  if (!weights) {
    ones.assign(count, 1.0);
    weights = &ones;
  }
  // Both ends are held to the list and then put in order: with five objects, start 3 and end 1
  // become 1 to 3.
  int32_t from = toInt(VxMath::bound(start, 0.0, last));
  int32_t to = toInt(VxMath::bound(end ? static_cast<double>(*end) : last, 0.0, last));
  if (from > to) std::swap(from, to);
  const int32_t lastWeight = static_cast<int32_t>(weights->size()) - 1;
  // A weight list shorter than the objects lowers the upper end: five objects with three weights
  // bring to from 4 down to 2.
  if (to > lastWeight) to = lastWeight;
  std::vector<double> picked;
  for (int32_t i = from; i <= to; ++i)
    picked.push_back(i < static_cast<int32_t>(weights->size()) ? (*weights)[static_cast<std::size_t>(i)] : 0.0);
  _arrayFloatHelper = std::move(picked);
  // The pick is an index into the slice, so from turns it back into an index into the objects:
  // from 1 and pick 2 give 3.
  return from + weightedPick(*_arrayFloatHelper);
}

// Draws in the order red, green, blue, alpha. Grey draws once, from the red bounds, and copies the
// result to green and blue; a given alpha is used without a draw.
int32_t VxRandom::color(std::optional<double> min, std::optional<double> max, std::optional<double> alpha,
                        bool greyScale) {
  const int32_t lo = min ? toInt(*min) : 0;
  const int32_t hi = max ? toInt(*max) : 0;
  // The mask also removes the sign bits that the shift of a negative colour brings in, so a top
  // byte of 0xFF reads as 255 and not -1.
  auto channel = [](int32_t colour, int shift) { return (colour >> shift) & 0xFF; };
  int32_t red = int_(channel(lo, 16), channel(hi, 16));
  int32_t green = red, blue = red;
  if (!greyScale) {
    green = int_(channel(lo, 8), channel(hi, 8));
    blue = int_(channel(lo, 0), channel(hi, 0));
  }
  int32_t a = alpha ? toInt(*alpha) : int_(channel(lo, 24), channel(hi, 24));
  return static_cast<int32_t>(util::VxColor::fromRGB(red, green, blue, a));
}

}  // namespace vorn::math
