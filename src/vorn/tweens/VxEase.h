#pragma once
// The ease functions a tween takes through its "ease" option: each maps the
// linear progress of a run (0 to 1) to an eased progress. Ten families of In,
// Out and InOut. The constants are read at every call, so writing one by name
// changes the curves from the next call on.

namespace runtime {
class ClassInfo;
}

namespace vorn::tweens {

class VxEase {
 public:
  VxEase() = delete;

  static const runtime::ClassInfo& staticClass();
  // Sets the constants; part of the bootstrap of statics.
  static void staticInit();

  static inline double PI2 = 0;
  // Bounce: ends and centres of the arcs.
  static inline double B1 = 0;
  static inline double B2 = 0;
  static inline double B3 = 0;
  static inline double B4 = 0;
  static inline double B5 = 0;
  static inline double B6 = 0;
  static inline double ELASTIC_AMPLITUDE = 0;
  static inline double ELASTIC_PERIOD = 0;

  static double quadIn(double t);
  static double quadOut(double t);
  static double quadInOut(double t);
  static double cubeIn(double t);
  static double cubeOut(double t);
  static double cubeInOut(double t);
  static double quartIn(double t);
  static double quartOut(double t);
  static double quartInOut(double t);
  static double quintIn(double t);
  static double quintOut(double t);
  static double quintInOut(double t);
  static double sineIn(double t);
  static double sineOut(double t);
  static double sineInOut(double t);
  static double bounceIn(double t);
  static double bounceOut(double t);
  static double bounceInOut(double t);
  static double circIn(double t);
  static double circOut(double t);
  static double circInOut(double t);
  static double expoIn(double t);
  static double expoOut(double t);
  static double expoInOut(double t);
  static double backIn(double t);
  static double backOut(double t);
  static double backInOut(double t);
  static double elasticIn(double t);
  static double elasticOut(double t);
  static double elasticInOut(double t);
};

}  // namespace vorn::tweens
