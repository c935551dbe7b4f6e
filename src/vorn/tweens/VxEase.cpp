/*
 * Computes the easing curves as functions of t, intended for 0 to 1, with no state besides the
 * class constants. staticInit must run first, because the bounce, sine and elastic families read
 * constants that are zero until then. The InOut forms join two half-size curves at t = 0.5.
 * Results may leave the 0 to 1 range in the back and elastic families.
 */
#include "vorn/tweens/VxEase.h"

#include <cmath>
#include <numbers>

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace vorn::tweens {

namespace {

constexpr double PI = std::numbers::pi;

// The formulas are written in the order they are evaluated: with contraction
// off, that order fixes every bit of the result.
double bounce(double t) {
  // Four parabolas of equal curvature follow each other, and neighbours meet at the value 1. For t
  // = 0.5 the second applies: its centre B3 is about 0.5455, and 7.5625 * 0.04545 squared + 0.75
  // gives 0.765625.
  if (t < VxEase::B1) return 7.5625 * t * t;
  if (t < VxEase::B2) return 7.5625 * (t - VxEase::B3) * (t - VxEase::B3) + 0.75;
  if (t < VxEase::B4) return 7.5625 * (t - VxEase::B5) * (t - VxEase::B5) + 0.9375;
  return 7.5625 * (t - VxEase::B6) * (t - VxEase::B6) + 0.984375;
}

// The phase shift of elasticIn and elasticOut.
double elasticShift() {
  // With amplitude 1 and period 0.4 the shift is 0.1. An amplitude strictly between -1 and 1 puts
  // asin outside its domain and makes the result NaN.
  return VxEase::ELASTIC_PERIOD / (2 * PI) * std::asin(1 / VxEase::ELASTIC_AMPLITUDE);
}

}  // namespace

// Running this again puts back the standard curves after a constant was changed by name.
void VxEase::staticInit() {
  staticClass();
  PI2 = PI / 2;
  B1 = 1 / 2.75;
  B2 = 2 / 2.75;
  B3 = 1.5 / 2.75;
  B4 = 2.5 / 2.75;
  B5 = 2.25 / 2.75;
  B6 = 2.625 / 2.75;
  ELASTIC_AMPLITUDE = 1;
  ELASTIC_PERIOD = 0.4;
}

double VxEase::quadIn(double t) { return t * t; }
double VxEase::quadOut(double t) { return -t * (t - 2); }
double VxEase::quadInOut(double t) {
  if (t <= 0.5) return 2 * t * t;
  const double u = t - 1;
  // The halves meet at 0.5; for t = 0.75, u is -0.25 and the result is 0.875.
  return 1 - 2 * u * u;
}

double VxEase::cubeIn(double t) { return t * t * t; }
double VxEase::cubeOut(double t) {
  const double u = t - 1;
  return u * u * u + 1;
}
double VxEase::cubeInOut(double t) {
  if (t <= 0.5) return 4 * t * t * t;
  const double u = t - 1;
  return 4 * u * u * u + 1;
}

double VxEase::quartIn(double t) { return t * t * t * t; }
double VxEase::quartOut(double t) {
  const double u = t - 1;
  return 1 - u * u * u * u;
}
double VxEase::quartInOut(double t) {
  if (t <= 0.5) return 8 * t * t * t * t;
  const double v = 2 * t - 2;
  return 0.5 * (1 - v * v * v * v) + 0.5;
}

double VxEase::quintIn(double t) { return t * t * t * t * t; }
double VxEase::quintOut(double t) {
  const double u = t - 1;
  return u * u * u * u * u + 1;
}
double VxEase::quintInOut(double t) {
  const double u = 2 * t;
  if (u < 1) return 0.5 * u * u * u * u * u;
  const double v = u - 2;
  return 0.5 * (v * v * v * v * v + 2);
}

double VxEase::sineIn(double t) { return 1 - std::cos(PI2 * t); }
double VxEase::sineOut(double t) { return std::sin(PI2 * t); }
double VxEase::sineInOut(double t) { return -0.5 * std::cos(PI * t) + 0.5; }

// Bounce out with time and value both reversed, so the small bounces come first.
double VxEase::bounceIn(double t) { return 1 - bounce(1 - t); }
double VxEase::bounceOut(double t) { return bounce(t); }
double VxEase::bounceInOut(double t) {
  if (t < 0.5) return 0.5 * (1 - bounce(1 - 2 * t));
  return 0.5 * bounce(2 * t - 1) + 0.5;
}

double VxEase::circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
double VxEase::circOut(double t) {
  const double u = t - 1;
  return std::sqrt(1 - u * u);
}
double VxEase::circInOut(double t) {
  if (t <= 0.5) return -0.5 * (std::sqrt(1 - 4 * t * t) - 1);
  const double v = 2 * t - 2;
  return 0.5 * (std::sqrt(1 - v * v) + 1);
}

// Starts at 2^-10, about 0.001, and not at 0; expoOut likewise ends just short of 1.
double VxEase::expoIn(double t) { return std::exp2(10 * (t - 1)); }
double VxEase::expoOut(double t) { return 1 - std::exp2(-10 * t); }
double VxEase::expoInOut(double t) {
  if (t < 0.5) return 0.5 * std::exp2(10 * (2 * t - 1));
  return 0.5 * (2 - std::exp2(-10 * (2 * t - 1)));
}

// Dips below zero before rising: t = 0.5 gives about -0.088. The two coefficients differ by 1,
// which makes the curve end at 1.
double VxEase::backIn(double t) { return t * t * (2.70158 * t - 1.70158); }
double VxEase::backOut(double t) {
  const double u = t - 1;
  return 1 - u * u * (-2.70158 * u - 1.70158);
}
double VxEase::backInOut(double t) {
  const double u = 2 * t;
  if (u < 1) return 0.5 * u * u * (2.70158 * u - 1.70158);
  const double v = u - 2;
  return 0.5 * (1 - v * v * (-2.70158 * v - 1.70158)) + 0.5;
}

double VxEase::elasticIn(double t) {
  const double u = t - 1;
  return -(ELASTIC_AMPLITUDE * std::exp2(10 * u) * std::sin((u - elasticShift()) * (2 * PI) / ELASTIC_PERIOD));
}
double VxEase::elasticOut(double t) {
  return ELASTIC_AMPLITUDE * std::exp2(-10 * t) * std::sin((t - elasticShift()) * (2 * PI) / ELASTIC_PERIOD) + 1;
}
// The shift is a quarter period here, and ELASTIC_AMPLITUDE is not read, so changing it affects
// only elasticIn and elasticOut. At t = 0.5 the wave is -1 and both branches give 0.5.
double VxEase::elasticInOut(double t) {
  const double u = t - 0.5;
  const double wave = std::sin((u - ELASTIC_PERIOD / 4) * (2 * PI) / ELASTIC_PERIOD);
  if (t < 0.5) return -0.5 * std::exp2(10 * u) * wave;
  return 0.5 * std::exp2(-10 * u) * wave + 1;
}

}  // namespace vorn::tweens
