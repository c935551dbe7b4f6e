#pragma once
// Static numeric operations and limits used throughout the engine: bounds,
// interpolation, decimal rounding, Int wrapping, comparisons and point tests.

#include <cstdint>
#include <limits>
#include <optional>

#include "runtime/Object.h"
#include "runtime/Ref.h"

namespace platform::geom {
struct Rectangle;
}

namespace vorn {
class VxSprite;
}

namespace vorn::math {

class VxPoint;
class VxRect;

class VxMath : public runtime::Object {
  VORN_CLASS()

 public:
  static constexpr double MIN_VALUE_FLOAT = std::numeric_limits<double>::denorm_min();
  static constexpr double MAX_VALUE_FLOAT = 1.79e+308;
  // Not INT32_MIN: the limits are each other's negation.
  static constexpr int32_t MIN_VALUE_INT = -2147483647;
  static constexpr int32_t MAX_VALUE_INT = 2147483647;
  // Deliberately the short decimal, not the double nearest the square root.
  static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;

  // Registers the class for by-name calls; there is no other state.
  static void staticInit();

  // A missing bound means no bound; the upper bound wins when min > max.
  static double bound(double value, std::optional<double> min = std::nullopt,
                      std::optional<double> max = std::nullopt);
  static bool inBounds(double value, std::optional<double> min = std::nullopt,
                       std::optional<double> max = std::nullopt);
  static double lerp(double a, double b, double ratio);
  // Halves round toward +infinity; value * 10^precision must fit an Int.
  static double roundDecimal(double value, int32_t precision);
  static int32_t getDecimals(double n);
  static bool equal(double a, double b, double diff = 0.00001);
  static int32_t numericComparison(double a, double b);
  static int32_t signOf(double n);
  static bool sameSign(double a, double b);
  static bool isOdd(double n);
  static bool isEven(double n);
  static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0);
  // Result in 0 .. max - 1; max must be at least 1.
  static int32_t wrapValue(int32_t value, int32_t amount, int32_t max);

  // Edges count as inside for all three point tests.
  static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY, double width,
                                 double height);
  static bool pointInVxRect(double pointX, double pointY, const runtime::Ref<VxRect>& rect);
  static bool pointInRectangle(double pointX, double pointY, const platform::geom::Rectangle& rect);
  static double dotProduct(double ax, double ay, double bx, double by);
  static double vectorLength(double dx, double dy);
  // Hands weak points back to their pool, p1 first.
  static double getDistance(const runtime::Ref<VxPoint>& p1, const runtime::Ref<VxPoint>& p2);

  // Between sprite anchors (position plus origin), truncated toward zero.
  static int32_t distanceBetween(const runtime::Ref<VxSprite>& a, const runtime::Ref<VxSprite>& b);
  static bool isDistanceWithin(const runtime::Ref<VxSprite>& a, const runtime::Ref<VxSprite>& b, double distance,
                               bool includeEqual = false);
  // Both hand a weak target back to its pool.
  static int32_t distanceToPoint(const runtime::Ref<VxSprite>& sprite, const runtime::Ref<VxPoint>& target);
  static bool isDistanceToPointWithin(const runtime::Ref<VxSprite>& sprite, const runtime::Ref<VxPoint>& target,
                                      double distance, bool includeEqual = false);
};

}  // namespace vorn::math
