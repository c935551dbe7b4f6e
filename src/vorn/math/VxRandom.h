#pragma once
// The engine's one seeded pseudo-random generator (Park-Miller, multiplier
// 48271). Every random draw in the engine and the game goes through it, so a
// run replays exactly from one seed. All state is class-wide.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Ref.h"

namespace vorn::math {

class VxRandom : public runtime::Object {
  VORN_CLASS()

 public:
  static constexpr double MULTIPLIER = 48271;
  static constexpr int32_t MODULUS = 2147483647;

  // The generator state, an integer value in 1 .. 2147483646.
  static inline double internalSeed = 1.0;
  // The weight list built by the last getObject; null until then.
  static inline std::optional<std::vector<double>> _arrayFloatHelper;

  static void staticInit();

  static int32_t resetGlobalSeed();
  static int32_t set_globalSeed(int32_t seed);
  // Seed of the last reset or explicit seeding.
  static int32_t get_globalSeed() { return globalSeed; }
  static int32_t get_currentSeed();
  static int32_t set_currentSeed(int32_t seed);
  static int32_t rangeBound(int32_t value);
  static double generate();

  // excludes: null means none; an empty list takes the excluding path.
  static int32_t int_(int32_t min = 0, int32_t max = 2147483647, const std::vector<int32_t>* excludes = nullptr);
  static double float_(double min = 0, double max = 1, const std::vector<double>* excludes = nullptr);
  static bool chanceRoll(double chance = 50);
  static int32_t sign(double chance = 50);
  static int32_t weightedPick(const std::vector<double>& weights);

  // A member of objects picked by weight between start and end; null when empty.
  template <class T>
  static runtime::Ref<T> getObject(const std::vector<runtime::Ref<T>>& objects,
                                   const std::vector<double>* weights = nullptr, int32_t start = 0,
                                   std::optional<int32_t> end = std::nullopt) {
    int32_t index = pickIndex(objects.size(), weights, start, end);
    return index < 0 ? nullptr : objects[static_cast<std::size_t>(index)];
  }

  // A colour 0xAARRGGBB with each channel drawn between min's and max's.
  static int32_t color(std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt,
                       std::optional<double> alpha = std::nullopt, bool greyScale = false);

 private:
  static inline int32_t globalSeed = 1;  // written only through set_globalSeed
  // getObject's index into objects, or -1 for no objects.
  static int32_t pickIndex(std::size_t count, const std::vector<double>* weights, int32_t start,
                           std::optional<int32_t> end);
};

}  // namespace vorn::math
